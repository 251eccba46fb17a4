#pragma once
// The units and limits of the settings that are numbers, in one table: what the unit stores
// (hundredths of a nautical mile, minutes, metres), what a page's label shows ("0.27 nm",
// "30 minutes", "50 meter"), the arrows' steps and the limits that the pages, the program steps
// and the profiles check. Formatting and parsing go through here, so a label, a command and a
// profile cannot disagree about a value.

#include <QString>
#include <optional>

namespace SettingUnits {

struct Quantity {
    const char* unit;  // the label's unit after a space: "nm", "minutes", "meter", "m"
    int perUnit;       // stored steps per shown unit: 100 for hundredths of a nm, else 1
    int min;           // limits, in stored steps
    int max;
    int fineStep;      // an arrow's step below `coarseFrom`, in stored steps
    int coarseStep;    // and from there on
    int coarseFrom;
};

// CPA distance: stored in hundredths of a nm, 0.01 to 50 nm; 0.01 nm steps up to 1 nm, 0.1 above.
inline constexpr Quantity CpaDistance{"nm", 100, 1, 5000, 1, 10, 100};
// CPA time: 1 to 750 minutes; 1 minute steps up to 60, 10 above.
inline constexpr Quantity CpaTime{"minutes", 1, 1, 750, 1, 10, 60};
// Anchor radius: 10 to 9990 m in 10 m steps (a remainder from the unit stays).
inline constexpr Quantity AnchorRadius{"meter", 1, 10, 9990, 10, 10, 10};
// The vessel's dimensions from the position of its GPS antenna, in whole metres: to the bow and
// the stern up to 511 m, to port and starboard up to 63 m (the widths of their message fields).
inline constexpr Quantity DimBowStern{"m", 1, 0, 511, 1, 1, 0};
inline constexpr Quantity DimPortStarboard{"m", 1, 0, 63, 1, 1, 0};

inline constexpr double MetresPerNm = 1852.0;
inline constexpr double FeetPerMetre = 3.28;

constexpr bool within(const Quantity& q, int stored) { return stored >= q.min && stored <= q.max; }
constexpr int clamped(const Quantity& q, int stored) { return stored < q.min ? q.min : stored > q.max ? q.max : stored; }

// The number alone, shortest form: 27 hundredths are "0.27", 30 minutes "30".
QString numberText(const Quantity& q, int stored);
// A label's text: "0.27 nm", "30 minutes", "50 meter".
QString label(const Quantity& q, int stored);
// The stored value of a label's text (its unit may be missing); none when it holds no number.
std::optional<int> fromLabel(const Quantity& q, const QString& text);
// One arrow step up or down from a stored value, kept within the limits.
int stepUp(const Quantity& q, int stored);
int stepDown(const Quantity& q, int stored);

// "500 meter" for 27 hundredths of a nm; "164 feet" for 50 m.
QString cpaMetreText(int hundredths);
QString anchorFeetText(int metres);

} // namespace SettingUnits
