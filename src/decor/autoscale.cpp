/*
 * Prepends zeros to the counter texts while a run is on. The padding goes by the text's present
 * length, so the bare digits must be written again before each call, or zeros pile up on zeros.
 */
#include "decor/autoscale.h"

#include "runner/Playermuving.h"

void autoscale::Awake() {
    atsc = this;
    playcoin = true;
}

void autoscale::Update() {
    if (Playermuving::isplay) toscale();
}

// For example, 42 becomes 000042 and 1234 becomes 001234.
std::string_view autoscale::scorePrefix(int length) {
    if (length < 3) return "0000";
    if (length == 3) return "000";
    if (length == 4) return "00";
    if (length == 5) return "0";
    return "";
}

std::string_view autoscale::coinPrefix(int length) {
    if (length < 2) return "000";
    if (length == 2) return "00";
    if (length <= 4) return "0";
    return "";
}

void autoscale::toscale() {
    // In place: a counter's text stays within its string's own storage, so padding allocates nothing.
    if (distance) {
        // Measured before the insert, so the zeros added here are not counted.
        valuescale = static_cast<int>(distance->text.size());
        distance->text.insert(0, scorePrefix(valuescale));
    }
    if (valuecointxt) {
        valuescalecoin = static_cast<int>(valuecointxt->text.size());
        valuecointxt->text.insert(0, coinPrefix(valuescalecoin));
    }
}
