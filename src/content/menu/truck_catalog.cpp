#include "content/menu/truck_catalog.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/json/json.h"

namespace content::menu {

hr::Color parseHexColor(std::string_view text, hr::Color fallback) {
    if (text.size() != 7 || text[0] != '#') return fallback;
    uint32_t rgb = 0;
    for (char c : text.substr(1)) {
        int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (v < 0) return fallback;
        rgb = rgb * 16 + uint32_t(v);
    }
    return hr::Color::hex(rgb);
}

std::vector<TruckInfo> parseTrucks(std::string_view json) {
    std::vector<TruckInfo> out;
    hr::JsonParseResult r = hr::Json::parse(json);
    if (!r.ok()) {
        hr::Log::error("trucks.json: " + r.error);
        return out;
    }
    for (const hr::Json& t : r.root["trucks"].asArray()) {
        TruckInfo info;
        info.slot = t["slot"].asInt(int(out.size()));
        info.name = t["name"].asText("TRUCK");
        info.price = t["price"].asInt(0);
        info.body = parseHexColor(t["body"].asText(), info.body);
        info.cab = parseHexColor(t["cab"].asText(), info.cab);
        info.trim = parseHexColor(t["trim"].asText(), info.trim);
        info.length = float(t["length"].asDouble(info.length));
        info.width = float(t["width"].asDouble(info.width));
        info.wheelbase = float(t["wheelbase"].asDouble(info.wheelbase));
        info.track = float(t["track"].asDouble(info.track));
        info.wheelRadius = float(t["wheelRadius"].asDouble(info.wheelRadius));
        out.push_back(std::move(info));
    }
    std::stable_sort(out.begin(), out.end(), [](const TruckInfo& a, const TruckInfo& b) { return a.slot < b.slot; });
    return out;
}

const std::vector<TruckInfo>& trucks() {
    static const std::vector<TruckInfo> list = [] {
        auto text = hr::files::readContentText("vehicles/trucks.json");
        if (!text) {
            hr::Log::error("trucks.json: missing");
            return std::vector<TruckInfo>{};
        }
        return parseTrucks(*text);
    }();
    return list;
}

}  // namespace content::menu
