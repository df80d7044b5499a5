// The settings panels of the engine's own LightWave plug-ins, stored inside
// object files (surface shaders) and scene files (item plug-ins), and the
// store that files them by key and kind.
//
// Data layout of a panel: per row one 32-bit word (the row's byte count +
// row x 4096), then the row's element values; a 0 word ends the data.
// Reading skips rows the panel lacks, reads no element past its row's byte
// count, and leaves elements the data lacks at their defaults.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/autoobject.h"
#include "core/strings.h"
#include "engine/rendersettings.h"

class cext_stream;
class SurfaceExtHolder;
class SkyportalData;
class XPanelGUI;

// One value of a panel.
class XPanelGUIel {
public:
    XPanelGUIel(XPanelGUI& panel, int32_t row, const char* label, const char* typeHint);
    virtual ~XPanelGUIel() = default;
    XPanelGUIel(const XPanelGUIel&) = delete;
    XPanelGUIel& operator=(const XPanelGUIel&) = delete;

    virtual void* valueAddress() = 0;
    virtual void setValue(const void* value) = 0;
    // Reads the value from at most `available` bytes: the bytes taken, -1
    // when the stream failed. A value that does not fit takes nothing, or
    // sets `skipRow` when what it took says the rest of the row is unusable.
    virtual int32_t read(cext_stream& stream, int32_t available, bool& skipRow) = 0;
    virtual bool write(cext_stream& stream) const = 0;
    virtual int32_t dataSize() const = 0;
    virtual const char* valueTypeName() const = 0;
    virtual void copyFrom(XPanelGUIel& other) { setValue(other.valueAddress()); }

    uint32_t id;
    int32_t row;
    std::string label;
    std::string typeHint;
    XPanelGUI& panel;
};

class XPGint : public XPanelGUIel {
public:
    XPGint(XPanelGUI& panel, int32_t row, const char* label, const char* typeHint, int32_t value);
    void* valueAddress() override { return &value; }
    void setValue(const void* v) override { value = *static_cast<const int32_t*>(v); }
    int32_t read(cext_stream& stream, int32_t available, bool& skipRow) override;
    bool write(cext_stream& stream) const override;
    int32_t dataSize() const override { return 4; }
    const char* valueTypeName() const override { return "integer"; }

    int32_t value;
};

class XPGdouble : public XPanelGUIel {
public:
    XPGdouble(XPanelGUI& panel, int32_t row, const char* label, const char* typeHint, double value);
    void* valueAddress() override { return &value; }
    void setValue(const void* v) override { value = *static_cast<const double*>(v); }
    int32_t read(cext_stream& stream, int32_t available, bool& skipRow) override;
    bool write(cext_stream& stream) const override;
    int32_t dataSize() const override { return 4; }
    const char* valueTypeName() const override { return "float"; }

    double value;
};

class XPGinfostring : public XPanelGUIel {
public:
    XPGinfostring(XPanelGUI& panel, int32_t row, const char* label, const char* typeHint);
    void* valueAddress() override { return &value; }
    void setValue(const void* v) override { value = *static_cast<const std::string*>(v); }
    int32_t read(cext_stream&, int32_t, bool&) override { return 0; }
    bool write(cext_stream&) const override { return true; }
    int32_t dataSize() const override { return 0; }
    const char* valueTypeName() const override { return ""; }

    std::string value;
};

class SkyportalLightData;

// The item a light portal belongs to: its id and name in the data.
class XPGpopchoicePortal : public XPGint {
public:
    XPGpopchoicePortal(SkyportalLightData& portal, int32_t row, const char* label);
    void setValue(const void* v) override;
    int32_t read(cext_stream& stream, int32_t available, bool& skipRow) override;
    bool write(cext_stream& stream) const override;
    int32_t dataSize() const override { return int32_t(itemName.size()) + 12; }
    void copyFrom(XPanelGUIel& other) override;

    SkyportalLightData& portal;
    uint64_t itemId = 0;
    std::string itemName;
};

class XPGdoublePortal : public XPGdouble {
public:
    XPGdoublePortal(SkyportalLightData& portal, int32_t row, const char* label, double value);
    void setValue(const void* v) override;
    int32_t read(cext_stream& stream, int32_t available, bool& skipRow) override;

    SkyportalLightData& portal;
};

// A panel: its elements in list order (members of the block).
class XPanelGUI {
public:
    explicit XPanelGUI(SurfaceExtHolder* owner) : owner(owner) {}
    virtual ~XPanelGUI() = default;

    bool readPanel(cext_stream& stream);
    bool writePanel(cext_stream& stream) const;
    void copyPanel(XPanelGUI& other);
    XPanelGUIel* element(const char* label, int32_t row) const;

    SurfaceExtHolder* owner;
    uint32_t nextId = 0x8001;
    std::vector<XPanelGUIel*> elements;
};

// A data block filed in a SurfaceExtHolder under a key and a kind.
class SurfaceExtLinkable : public XPanelGUI {
public:
    enum : int32_t { kindSurfaceOptions = 0, kindGIDesaturate = 1, kindLightPortal = 2, kindSurfacePhotons = 3,
                     kindLightPhotons = 4, kindCount = 5 };

    using XPanelGUI::XPanelGUI;
    virtual bool read(cext_stream& stream) { return readPanel(stream); }
    virtual bool write(cext_stream& stream) const { return writePanel(stream); }
    virtual std::string describe() const { return identifier(); }
    virtual std::string identifier() const = 0;
    virtual void copyFrom(SurfaceExtLinkable& other) { copyPanel(other); }

    uint64_t key = 0;
    int32_t kind = 0;
};

class SurfaceOptionsData : public SurfaceExtLinkable {
public:
    explicit SurfaceOptionsData(SurfaceExtHolder* owner);
    std::string identifier() const override { return "Zorv3SurfaceOptions"; }

    // The surface's diffuse model code under "Control diffuse model".
    int32_t diffuseModel(int32_t code) const;
    // Under "Control FG rays" / "Control reflection blur": min, the larger of
    // max and min, threshold squared; else `out` stays.
    void fgRays(SampleCountSettings& out) const;
    void reflectionBlur(SampleCountSettings& out) const;
    bool visible() const { return visibleFlag.value != 0; }

    XPGint controlDiffuse, diffuseChoice, cacheIrradiance, receiveCaustics;
    XPGint controlFg, fgMin, fgMax;
    XPGdouble fgThreshold;
    XPGint controlBlur, blurMin, blurMax;
    XPGdouble blurThreshold;
    XPGint traceDirect, forceIndirect, reflectCaustics, visibleFlag, edgeDetector;
};

class GIDesaturateData : public SurfaceExtLinkable {
public:
    explicit GIDesaturateData(SurfaceExtHolder* owner);
    std::string identifier() const override { return "Zorv3ZORVGIDESATURATE"; }
    std::string describe() const override;

    XPGdouble desaturate, multiply;
    XPGint limitRange;
    XPGdouble level;
};

class XPhotonMultiplier : public SurfaceExtLinkable {
public:
    explicit XPhotonMultiplier(SurfaceExtHolder* owner);
    std::string identifier() const override;

    XPGdouble number, power;
};

class XSurfacePhotonMultiplier : public SurfaceExtLinkable {
public:
    explicit XSurfacePhotonMultiplier(SurfaceExtHolder* owner);
    std::string identifier() const override;

    XPGdouble luminosityNumber, luminosityPower, diffuseNumber, diffusePower;
};

// The portals of one store and the items a portal can name.
class SkyportalData : public autoobject {
public:
    struct Item {
        uint64_t id;
        std::string name;
    };
    std::vector<SkyportalLightData*> portals;
    std::vector<Item> items;  // lights and objects, as the popup lists them
    bool loading = false;

    // "Object::name" or "Light::name".
    std::string popupText(size_t index) const;
    void refresh();
};

class SkyportalLightData : public SurfaceExtLinkable {
public:
    SkyportalLightData(SurfaceExtHolder* owner, SkyportalData* shared);
    ~SkyportalLightData() override;
    bool read(cext_stream& stream) override;
    std::string identifier() const override;

    // Chooses item `index` of the shared list (an index beyond it clears).
    void chooseItem(int32_t index);
    // The other portals' importance sum for a group (0 photons, 1 caustics).
    double othersImportance(int group) const;
    bool sameItem(const SkyportalLightData& other) const;
    // Refreshes the information lines of every portal of the store.
    void changed();
    void refreshInfo();

    ObjectRef sharedRef;
    SkyportalData* shared;
    XPGpopchoicePortal light;
    XPGint photonsEnabled;
    XPGdoublePortal photonsImportance;
    XPGinfostring photonsInfo;
    XPGint causticsEnabled;
    XPGdoublePortal causticsImportance;
    XPGinfostring causticsInfo;
};

// The plug-in data blocks of a scene, by key and kind.
class SurfaceExtHolder : public autoobject {
public:
    ~SurfaceExtHolder() override;
    // Takes the block, files it under (key, kind); false for a kind out of range.
    bool add(uint64_t key, SurfaceExtLinkable* block, int32_t kind);
    void remove(SurfaceExtLinkable* block);
    SurfaceExtLinkable* find(uint64_t key, int32_t kind) const;
    SurfaceExtLinkable* first(int32_t kind) const;
    size_t count(int32_t kind) const;
    void clearAll();
    // The portals' shared data, made on first use.
    SkyportalData* portals();

    // The block a surface shader of that name makes (null for another
    // name), filed under `key` and read from `data`: a block of that kind
    // already there stays, and a portal joins the shared portal list.
    SurfaceExtLinkable* addShaderData(uint64_t key, const char* shaderName, const uint8_t* data, size_t size);

    static uint64_t keyOf(const void* p) { return uint64_t(reinterpret_cast<uintptr_t>(p)); }
    // The kind a surface shader of that name makes, -1 for another name.
    static int32_t shaderKind(const char* shaderName);

private:
    std::vector<std::unique_ptr<SurfaceExtLinkable>> lists[SurfaceExtLinkable::kindCount];
    ObjectRef portalRef;
    SkyportalData* portalData = nullptr;
};
