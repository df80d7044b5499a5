/*
 * Holds the settings that plug-in shaders attach to surfaces and objects, reads and writes them as
 * binary panels, and keeps them in a store. Each settings block is a panel whose member elements
 * register themselves on construction; the panel then reads, writes and copies its data by walking
 * that list. The store files blocks by kind and key, owns them, and creates them from a shader
 * name and its raw data. Light portals of one store also share a list, through which each adds up
 * the importance of the others for the same item. A loading flag in that shared data holds back
 * the updates while a block is built or read.
 */
#include "animation/lightwave/lwplugindata.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/stream.h"

namespace {

std::string plainNumber(double v)
{
    OwnedString s;
    s.assign("");
    s.appendDouble(v);
    return s.c_str();
}

// Text that would outgrow the buffer is cut by snprintf instead of running past its end. A value
// of 12.5 with two decimals gives "12.50".
std::string fixed(double v, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// Ends early when the stream runs out, without reporting it, so the caller has to test the stream
// afterwards. A count of 0 or less reads nothing.
void skipBytes(cext_stream& stream, int32_t n)
{
    uint8_t b;
    for (int32_t k = 0; k < n && stream.readByte(b); ++k) {}
}

}  // namespace

// ---------------------------------------------------------------- elements

XPanelGUIel::XPanelGUIel(XPanelGUI& owner, int32_t rowNumber, const char* text, const char* hint)
    : id(owner.nextId++), row(rowNumber), label(text), typeHint(hint), panel(owner)
{
    // The panel keeps a plain pointer and does not own the element. Elements are registered in the
    // order in which the members are declared in their class, whatever the order of the
    // initialiser list, and that order decides the layout of a row and the pairing in copyPanel.
    owner.elements.push_back(this);
}

XPGint::XPGint(XPanelGUI& panel, int32_t row, const char* label, const char* typeHint, int32_t v)
    : XPanelGUIel(panel, row, label, typeHint), value(v)
{
}

// The read methods share one convention: the number of bytes taken, 0 when the row has too few
// left, and -1 when the stream fails. On 0 and -1 the value stays as it was.
int32_t XPGint::read(cext_stream& stream, int32_t available, bool&)
{
    if (available < 4) return 0;
    uint32_t v;
    if (!stream.readU32(v)) return -1;
    int32_t s = int32_t(v);
    setValue(&s);
    return 4;
}

bool XPGint::write(cext_stream& stream) const { return stream.writeU32(uint32_t(value)); }

XPGdouble::XPGdouble(XPanelGUI& panel, int32_t row, const char* label, const char* typeHint, double v)
    : XPanelGUIel(panel, row, label, typeHint), value(v)
{
}

// The file holds single precision while the value is a double, so 0.1 comes back slightly changed
// after a round trip, but 1 and 0.5 are exact.
int32_t XPGdouble::read(cext_stream& stream, int32_t available, bool&)
{
    if (available < 4) return 0;
    float f;
    if (!stream.readFloat(f)) return -1;
    double d = f;
    setValue(&d);
    return 4;
}

bool XPGdouble::write(cext_stream& stream) const { return stream.writeFloat(float(value)); }

XPGinfostring::XPGinfostring(XPanelGUI& panel, int32_t row, const char* label, const char* typeHint)
    : XPanelGUIel(panel, row, label, typeHint)
{
}

XPGpopchoicePortal::XPGpopchoicePortal(SkyportalLightData& owner, int32_t row, const char* label)
    : XPGint(owner, row, label, "iPopChoice", 0), portal(owner)
{
}

// The base call has to come first, since it stores the list index that chooseItem turns into an
// item id and name.
void XPGpopchoicePortal::setValue(const void* v)
{
    XPGint::setValue(v);
    portal.chooseItem(value);
}

// Copies id and name along with the index, because the index alone has a meaning only within the
// item list it was chosen from. An element of another class is ignored.
void XPGpopchoicePortal::copyFrom(XPanelGUIel& other)
{
    if (auto* o = dynamic_cast<XPGpopchoicePortal*>(&other)) {
        value = o->value;
        itemId = o->itemId;
        itemName = o->itemName;
        portal.changed();
    }
}

// The layout is the high and low half of the id, the name length and the name without a
// terminator. Id and name are assigned after the whole record was read, so a failure leaves the
// old item in place. The list index is not in the file.
int32_t XPGpopchoicePortal::read(cext_stream& stream, int32_t available, bool& skipRow)
{
    if (available < 12) return 0;
    uint32_t high, low, length;
    if (!stream.readU32(high) || !stream.readU32(low) || !stream.readU32(length)) return -1;
    // The 12 bytes of the header are gone already. With 20 bytes available, a length of 9 exceeds
    // the 8 that are left, so the row is given up and readPanel skips what remains of it.
    if (length > uint32_t(available - 12)) {
        skipRow = true;  // a name longer than its row: the row is damaged
        return 12;
    }
    std::string name(length, '\0');
    if (length && stream.read(&name[0], length) != length) return -1;
    itemId = uint64_t(high) << 32 | low;
    itemName = name;
    portal.changed();
    return int32_t(12 + length);
}

// Has to produce as many bytes as dataSize() reports, because writePanel puts that count ahead of
// the row.
bool XPGpopchoicePortal::write(cext_stream& stream) const
{
    bool ok = stream.writeU32(uint32_t(itemId >> 32)) && stream.writeU32(uint32_t(itemId)) &&
              stream.writeU32(uint32_t(itemName.size()));
    return ok && (itemName.empty() || stream.write(itemName.data(), itemName.size()) == itemName.size());
}

XPGdoublePortal::XPGdoublePortal(SkyportalLightData& owner, int32_t row, const char* label, double v)
    : XPGdouble(owner, row, label, "percent", v), portal(owner)
{
}

void XPGdoublePortal::setValue(const void* v)
{
    XPGdouble::setValue(v);
    portal.changed();
}

int32_t XPGdoublePortal::read(cext_stream& stream, int32_t available, bool& skipRow)
{
    return XPGdouble::read(stream, available, skipRow);
}

// ---------------------------------------------------------------- panels

bool XPanelGUI::readPanel(cext_stream& stream)
{
    for (;;) {
        uint32_t word;
        if (!stream.readU32(word)) return false;
        if (word == 0) return true;
        // A row starts with a word that holds row number times 4096 plus byte count. Row 2 with
        // four values of 4 bytes has 2 * 4096 + 16 = 8208.
        const int32_t row = int32_t(word / 4096);
        int32_t left = int32_t(word % 4096);
        // For an unknown row number nothing is found, and the whole row is skipped below. Elements
        // of one row must stand next to each other in the list, as the loop stops at the first one
        // of another row.
        auto first = std::find_if(elements.begin(), elements.end(), [&](XPanelGUIel* e) { return e->row == row; });
        for (auto it = first; it != elements.end() && (*it)->row == row && left > 0; ++it) {
            bool skipRow = false;
            const int32_t size = (*it)->dataSize();
            int32_t taken = (*it)->read(stream, left, skipRow);
            if (taken < 0) return false;
            left -= taken;
            // An element without data takes 0 bytes as well, so only one that expects data ends
            // the row. Elements that are not reached keep their values, which lets a shorter row
            // load.
            if (skipRow || (taken < size && size > 0)) break;  // the rest of the row does not fit
        }
        skipBytes(stream, left);
        if (!stream.isGood()) return false;
    }
}

// Writes the form that readPanel takes. The count shares its word with the row number, so a row
// has to stay below 4096 bytes, and a row number of 0 would make an empty row look like the end
// mark.
bool XPanelGUI::writePanel(cext_stream& stream) const
{
    bool ok = true;
    for (size_t i = 0; i < elements.size() && ok; ++i) {
        const XPanelGUIel* e = elements[i];
        // The first element of a row writes the header, with the bytes of the whole row counted
        // ahead.
        if (i == 0 || elements[i - 1]->row != e->row) {
            int32_t bytes = 0;
            for (const XPanelGUIel* o : elements)
                if (o->row == e->row) bytes += o->dataSize();
            ok = stream.writeU32(uint32_t(bytes + e->row * 4096));
        }
        ok = ok && e->write(stream);
    }
    return ok && stream.writeU32(0);
}

// Pairs elements by position, not by label, so both panels should be of the same class. Surplus
// elements on either side are left alone.
void XPanelGUI::copyPanel(XPanelGUI& other)
{
    for (size_t i = 0; i < elements.size() && i < other.elements.size(); ++i) elements[i]->copyFrom(*other.elements[i]);
}

// A negative row accepts a label in any row. Labels repeat, such as "Min" in rows 2 and 3 of the
// surface options, so those need the row number to be told apart.
XPanelGUIel* XPanelGUI::element(const char* label, int32_t row) const
{
    for (XPanelGUIel* e : elements)
        if (e->label == label && (row < 0 || e->row == row)) return e;
    return nullptr;
}

// ---------------------------------------------------------------- blocks

SurfaceOptionsData::SurfaceOptionsData(SurfaceExtHolder* owner)
    : SurfaceExtLinkable(owner),
      controlDiffuse(*this, 1, "Control diffuse model", "iBoolean", 0),
      diffuseChoice(*this, 1, "Diffuse model", "iPopChoice", 0),
      cacheIrradiance(*this, 1, "Cache irradiance", "iBoolean", 1),
      receiveCaustics(*this, 1, "Receive caustics", "iBoolean", 0),
      controlFg(*this, 2, "Control FG rays", "iBoolean", 0),
      fgMin(*this, 2, "Min", "integer", 50),
      fgMax(*this, 2, "Max", "integer", 200),
      fgThreshold(*this, 2, "Threshold", "float", 0),
      controlBlur(*this, 3, "Control reflection blur", "iBoolean", 0),
      blurMin(*this, 3, "Min", "integer", 50),
      blurMax(*this, 3, "Max", "integer", 100),
      blurThreshold(*this, 3, "Threshold", "float", 0),
      traceDirect(*this, 3, "Trace direct", "iBoolean", 0),
      forceIndirect(*this, 4, "Force indirect luminosity", "iBoolean", 0),
      reflectCaustics(*this, 5, "Reflect/Refract caustics", "iBoolean", 1),
      visibleFlag(*this, 6, "Visible", "iBoolean", 1),
      edgeDetector(*this, 7, "Edgedetector", "iPopChoice", 0)
{
}

// Replaces a diffuse model code by the user's choice, or returns it unchanged when control is off
// or the choice is out of range. Choice 3 with caustics and cached irradiance gives 20100 + 1 +
// 1000 = 21101.
int32_t SurfaceOptionsData::diffuseModel(int32_t code) const
{
    if (!controlDiffuse.value) return code;
    struct Choice {
        int32_t base, causticsAdd;
        bool irradianceGroup;
    };
    static const Choice choices[6] = {{0, 1, false},     {11010, 0, false}, {12012, 1, false},
                                      {20100, 1, true},  {40000, 1, true},  {0, 0, false}};
    const int32_t choice = diffuseChoice.value;
    if (choice < 0 || choice > 5) return code;
    const Choice& c = choices[choice];
    const int32_t family = code / 1000;
    // Codes from 10000 to 19999, apart from the 12000 group, are not replaced by a table value:
    // 11010 has family 11 and yields -1 or 0 depending on the choice, while 12012 is replaced.
    if (family < 10 || family > 19 || family == 12) {
        int32_t out = c.base + (receiveCaustics.value ? c.causticsAdd : 0);
        if (c.irradianceGroup) out += cacheIrradiance.value ? 1000 : 2000;
        return out;
    }
    return choice == 0 || choice == 4 ? -1 : 0;
}

// Leaves the caller's settings untouched unless control is on. The maximum is raised to the
// minimum if it is lower, so 300 and 200 become 300 and 300, and the threshold is handed on
// squared: 0.1 becomes 0.01.
void SurfaceOptionsData::fgRays(SampleCountSettings& out) const
{
    if (!controlFg.value) return;
    out = {fgMin.value, std::max(fgMax.value, fgMin.value), float(fgThreshold.value * fgThreshold.value)};
}

void SurfaceOptionsData::reflectionBlur(SampleCountSettings& out) const
{
    if (!controlBlur.value) return;
    out = {blurMin.value, std::max(blurMax.value, blurMin.value), float(blurThreshold.value * blurThreshold.value)};
}

GIDesaturateData::GIDesaturateData(SurfaceExtHolder* owner)
    : SurfaceExtLinkable(owner),
      desaturate(*this, 1, "Desaturate", "percent", 0),
      multiply(*this, 2, "Multiply", "float", 1),
      limitRange(*this, 3, "Limit dynamic range", "iBoolean", 0),
      level(*this, 3, "Level", "percent", 1)
{
}

// The percentage is cut to a whole number, so 0.255 shows as 25%. The defaults give
// "Zorv3IndirectRays D:0% M:1.00".
std::string GIDesaturateData::describe() const
{
    std::string s = "Zorv3IndirectRays D:" + std::to_string(int32_t(desaturate.value * 100)) + "% M:" +
                    fixed(multiply.value, 2);
    if (limitRange.value) s += " DR:" + fixed(level.value * 100, 2) + "%";
    return s;
}

XPhotonMultiplier::XPhotonMultiplier(SurfaceExtHolder* owner)
    : SurfaceExtLinkable(owner),
      number(*this, 1, "Photon number multiplier", "float", 1),
      power(*this, 2, "Photon power multiplier", "float", 1)
{
}

// Factors of exactly 1 have no effect and are left out, so a block with default values shows the
// bare name.
std::string XPhotonMultiplier::identifier() const
{
    std::string s = "Zorv3LightPhotonN";
    if (number.value != 1) s += " n:" + plainNumber(number.value);
    if (power.value != 1) s += " p:" + plainNumber(power.value);
    return s;
}

XSurfacePhotonMultiplier::XSurfacePhotonMultiplier(SurfaceExtHolder* owner)
    : SurfaceExtLinkable(owner),
      luminosityNumber(*this, 1, "Luminosity number multiplier", "float", 1),
      luminosityPower(*this, 1, "Luminosity power multiplier", "float", 1),
      diffuseNumber(*this, 2, "Diffuse number multiplier", "float", 1),
      diffusePower(*this, 2, "Diffuse power multiplier", "float", 1)
{
}

std::string XSurfacePhotonMultiplier::identifier() const
{
    std::string s = "Zorv3SurfacePhotonN";
    const std::pair<const char*, double> values[] = {{" ln:", luminosityNumber.value},
                                                     {" lp:", luminosityPower.value},
                                                     {" dn:", diffuseNumber.value},
                                                     {" dp:", diffusePower.value}};
    for (const auto& v : values)
        if (v.second != 1) s += v.first + plainNumber(v.second);
    return s;
}

// ---------------------------------------------------------------- portals

std::string SkyportalData::popupText(size_t index) const
{
    if (index >= items.size()) return std::string();
    // Bits 28 to 31 of an id tell the sort of item, and 2 is a light: 0x20000005 is listed with
    // "Light::".
    const bool light = ((items[index].id >> 28) & 0xF) == 2;
    return std::string(light ? "Light::" : "Object::") + items[index].name;
}

// One portal's change alters the totals of the others, so all of them are updated. During loading
// this does nothing, and whoever clears the flag has to call it again.
void SkyportalData::refresh()
{
    if (loading) return;
    for (SkyportalLightData* p : portals) p->refreshInfo();
}

SkyportalLightData::SkyportalLightData(SurfaceExtHolder* owner, SkyportalData* sharedData)
    : SurfaceExtLinkable(owner),
      shared(sharedData),
      light(*this, 3, "Light"),
      photonsEnabled(*this, 4, "Enable photons portal", "iBoolean", 1),
      photonsImportance(*this, 4, "Importance", 1.0),
      photonsInfo(*this, 4, "All lightportals importance", "sInfo"),
      causticsEnabled(*this, 5, "Enable caustics portal", "iBoolean", 1),
      causticsImportance(*this, 5, "Importance", 1.0),
      causticsInfo(*this, 5, "All lightportals importance", "sInfo")
{
    if (shared) {
        // The counted reference keeps the shared data alive as long as this portal, which the
        // destructor needs to leave the list.
        sharedRef.assignCounted(shared);
        shared->portals.push_back(this);
        shared->loading = true;
        // A new portal starts with the share that is still free. It has no item yet, so it is
        // measured against other portals without one: if those hold 0.75, it gets 0.25.
        photonsImportance.value = 1.0 - othersImportance(0);
        causticsImportance.value = 1.0 - othersImportance(1);
        shared->loading = false;
        shared->refresh();
    }
}

SkyportalLightData::~SkyportalLightData()
{
    if (shared) {
        auto& list = shared->portals;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        shared->refresh();
    }
}

// Fields arrive one by one and each may trigger an update, so the flag holds these back until the
// totals can be computed once from complete data. It is cleared on a failed read too.
bool SkyportalLightData::read(cext_stream& stream)
{
    if (shared) shared->loading = true;
    bool ok = readPanel(stream);
    if (shared) {
        shared->loading = false;
        shared->refresh();
    }
    return ok;
}

std::string SkyportalLightData::identifier() const
{
    std::string s = "Zorv3LightPortal";
    if (!light.itemName.empty()) s += " - " + light.itemName;
    return s;
}

// Takes a copy of the id and name from the shared list. An index outside the list, such as -1,
// clears the item.
void SkyportalLightData::chooseItem(int32_t index)
{
    if (shared && index >= 0 && size_t(index) < shared->items.size()) {
        light.itemId = shared->items[size_t(index)].id;
        light.itemName = shared->items[size_t(index)].name;
    } else {
        light.itemId = 0;
        light.itemName.clear();
    }
    if (shared) shared->refresh();
}

// The sort of item must agree first. Then names decide if both portals have one, so equal names
// match even with different ids; otherwise the ids are compared.
bool SkyportalLightData::sameItem(const SkyportalLightData& other) const
{
    if (((light.itemId >> 28) & 0xF) != ((other.light.itemId >> 28) & 0xF)) return false;
    if (light.itemName.empty() || other.light.itemName.empty()) return light.itemId == other.light.itemId;
    return light.itemName == other.light.itemName;
}

// Group 0 adds up photons and any other group caustics. Disabled portals and those for other items
// do not count, and without shared data the sum is 0.
double SkyportalLightData::othersImportance(int group) const
{
    double sum = 0;
    if (!shared) return sum;
    for (const SkyportalLightData* p : shared->portals) {
        if (p == this || !sameItem(*p)) continue;
        const bool enabled = group == 0 ? p->photonsEnabled.value != 0 : p->causticsEnabled.value != 0;
        if (enabled) sum += group == 0 ? p->photonsImportance.value : p->causticsImportance.value;
    }
    return sum;
}

void SkyportalLightData::changed()
{
    if (shared) shared->refresh();
    else refreshInfo();
}

void SkyportalLightData::refreshInfo()
{
    if (shared && shared->loading) return;
    for (int group = 0; group < 2; ++group) {
        // The portal's own share is added to the others: 0.75 and 0.5 show as "125.0 %" with the
        // remark about truncation. Exactly 100 has no remark.
        const double total = (othersImportance(group) + (group == 0 ? photonsImportance.value : causticsImportance.value)) * 100;
        std::string text = fixed(total, 1) + " %";
        if (total > 100) text += " (will truncate)";
        (group == 0 ? photonsInfo : causticsInfo).value = text;
    }
}

// ---------------------------------------------------------------- the store

SurfaceExtHolder::~SurfaceExtHolder() { clearAll(); }

// The store owns the block once this returns true; on false it stays with the caller. Key and kind
// are noted in the block because find() and remove() work from them. Duplicate keys are accepted
// here.
bool SurfaceExtHolder::add(uint64_t key, SurfaceExtLinkable* block, int32_t kind)
{
    if (!block || kind < 0 || kind >= SurfaceExtLinkable::kindCount) return false;
    block->key = key;
    block->kind = kind;
    lists[kind].emplace_back(block);
    return true;
}

// Matches the block itself, not its key, and destroys it, so pointers to it that surfaces hold end
// here.
void SurfaceExtHolder::remove(SurfaceExtLinkable* block)
{
    if (!block || block->kind < 0 || block->kind >= SurfaceExtLinkable::kindCount) return;
    auto& list = lists[block->kind];
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == block) {
            list.erase(it);
            return;
        }
}

// With several blocks under one key the one added first is returned. The pointer is borrowed.
SurfaceExtLinkable* SurfaceExtHolder::find(uint64_t key, int32_t kind) const
{
    if (kind < 0 || kind >= SurfaceExtLinkable::kindCount) return nullptr;
    for (const auto& b : lists[kind])
        if (b->key == key) return b.get();
    return nullptr;
}

SurfaceExtLinkable* SurfaceExtHolder::first(int32_t kind) const
{
    if (kind < 0 || kind >= SurfaceExtLinkable::kindCount || lists[kind].empty()) return nullptr;
    return lists[kind].front().get();
}

size_t SurfaceExtHolder::count(int32_t kind) const
{
    return kind < 0 || kind >= SurfaceExtLinkable::kindCount ? 0 : lists[kind].size();
}

void SurfaceExtHolder::clearAll()
{
    // Portals leave the shared list as they go; the list of the last kind
    // first keeps no dangling entries behind.
    for (int k = SurfaceExtLinkable::kindCount; k-- > 0;) lists[k].clear();
}

// Created on first use and kept by a counted reference, so the portals of one store work on the
// same list.
SkyportalData* SurfaceExtHolder::portals()
{
    if (!portalData) {
        portalData = new SkyportalData();
        portalRef.assignCounted(portalData);
    }
    return portalData;
}

// The position in the table is returned as the kind, so its order must match the kind constants
// that addShaderData switches on. The name has to match in full; null or an unknown name gives -1.
int32_t SurfaceExtHolder::shaderKind(const char* name)
{
    static const char* const names[] = {"Zorv3SurfaceOptions", "Zorv3IndirectRays", "Zorv3LightPortal",
                                        "Zorv3SurfacePhotonN"};
    for (int32_t k = 0; name && k < 4; ++k)
        if (std::strcmp(name, names[k]) == 0) return k;
    return -1;
}

// Creates the block for a shader and fills it from its stored data. Returns null for an unknown
// shader and for a second block of the same kind and key, where the first one stays. Light portals
// are exempt, so a surface may have several. The returned pointer belongs to the store.
SurfaceExtLinkable* SurfaceExtHolder::addShaderData(uint64_t key, const char* shaderName, const uint8_t* data,
                                                    size_t size)
{
    if (!shaderName) return nullptr;
    SurfaceExtLinkable* block = nullptr;
    const int32_t kind = shaderKind(shaderName);
    if (kind < 0) return nullptr;
    if (kind != SurfaceExtLinkable::kindLightPortal && find(key, kind)) return nullptr;
    switch (kind) {
    case SurfaceExtLinkable::kindSurfaceOptions: block = new SurfaceOptionsData(this); break;
    case SurfaceExtLinkable::kindGIDesaturate: block = new GIDesaturateData(this); break;
    case SurfaceExtLinkable::kindLightPortal: block = new SkyportalLightData(this, portals()); break;
    default: block = new XSurfacePhotonMultiplier(this); break;
    }
    // Filed before reading, so the store already owns the block if the data ends early. Rows
    // missing from the data keep the defaults of the constructor.
    add(key, block, kind);
    cext_ram stream(const_cast<uint8_t*>(data), size);
    block->read(stream);
    stream.close();
    return block;
}
