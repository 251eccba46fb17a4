# The window-free logic of the firmware update, the NMEA forwarding server, the data-link load
# and the terminal's text: Qt Core and Network only, tested without a window.
qt_add_library(configtool_service STATIC
  ${CMAKE_CURRENT_LIST_DIR}/UpdateFile.h ${CMAKE_CURRENT_LIST_DIR}/UpdateFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BootLView.h
  ${CMAKE_CURRENT_LIST_DIR}/BootLoader.h ${CMAKE_CURRENT_LIST_DIR}/BootLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ForwardServer.h ${CMAKE_CURRENT_LIST_DIR}/ForwardServer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VdlLoad.h ${CMAKE_CURRENT_LIST_DIR}/VdlLoad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TerminalLog.h ${CMAKE_CURRENT_LIST_DIR}/TerminalLog.cpp
)
brelix_target_defaults(configtool_service)
target_include_directories(configtool_service PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(configtool_service PUBLIC codec serial seams Qt6::Core Qt6::Network)
