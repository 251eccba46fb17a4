# Project-wide helpers: warnings and standard per target, and one way to add a test.

function(brelix_target_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra)
  endif()
  if(BRELIX_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# The hardening a distribution builds with (dpkg-buildflags, hardening=+all): stack protector,
# checked string and memory functions, format strings that cannot be attacker-controlled, position
# independent programs, and relocations read-only before main() runs. Applies to every target
# defined after the call, tests included, so the tested build is the shipped one.
macro(brelix_harden)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
    # Fortify needs the optimiser; a Debug build would only warn about it.
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
    include(CheckPIESupported)
    check_pie_supported()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  endif()
endmacro()

# brelix_add_test(NAME name SOURCES ... LIBS ... [LABEL label] [TIMEOUT sec] [ENV VAR=value ...])
# brelix_add_test(NAME name COMMAND program args... [LABEL label] [TIMEOUT sec] [ENV ...])
# Every test gets a timeout and a label; widget tests run on the offscreen platform. A test given
# a COMMAND (a script) runs it as it is instead of building a program from SOURCES. The offscreen
# desktop is one 1600 x 1200 screen with framed windows (tests/fixtures/screen-1600x1200.json), so
# window sizes are checked against a known screen.
function(brelix_add_test)
  cmake_parse_arguments(T "" "NAME;LABEL;TIMEOUT" "SOURCES;LIBS;ENV;COMMAND" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 60)
  endif()
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  if(T_COMMAND)
    add_test(NAME ${T_NAME} COMMAND ${T_COMMAND})
  else()
    add_executable(${T_NAME} ${T_SOURCES})
    brelix_target_defaults(${T_NAME})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS})
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  endif()
  set_tests_properties(${T_NAME} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    LABELS "${T_LABEL}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/fixtures/screen-1600x1200.json;BRELIX_SOURCE_DIR=${PROJECT_SOURCE_DIR};BRELIX_BINARY_DIR=${PROJECT_BINARY_DIR};${T_ENV}")
endfunction()

# brelix_add_test_variant(NAME name VARIANT suffix ENV VAR=value ...)
# Runs a test added with brelix_add_test once more, as name_suffix, with more environment
# (another scale factor, another font) and the same label and timeout.
function(brelix_add_test_variant)
  cmake_parse_arguments(T "" "NAME;VARIANT" "ENV" ${ARGN})
  get_test_property(${T_NAME} LABELS labels)
  get_test_property(${T_NAME} TIMEOUT timeout)
  get_test_property(${T_NAME} ENVIRONMENT environment)
  add_test(NAME ${T_NAME}_${T_VARIANT} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME}_${T_VARIANT} PROPERTIES
    TIMEOUT ${timeout}
    LABELS "${labels}"
    ENVIRONMENT "${environment};${T_ENV}")
endfunction()
