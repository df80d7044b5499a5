// The plug-in settings panels: their data layout (written, read back,
// skipped rows, damaged rows), the values the engine takes from them, and
// their hand-over from the shader layers of an object file.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "animation/lightwave/lwo2loader.h"
#include "animation/lightwave/lwplugindata.h"
#include "core/stream.h"

namespace {

// Checks the plug-in settings blocks at three levels: their stored rows, the values and texts
// computed from them, and their creation while an object file is parsed. The helpers turn a block
// into bytes and feed bytes back into one, so a test can compare whole blocks or hand-build
// damaged rows. Blocks are constructed on a store, and light portals also join the store's shared
// portal list, through which changing one portal updates the text shown by another. The last test
// lets the loader create the blocks and then looks for them both in the store and on the parsed
// surface.
std::vector<uint8_t> written(const SurfaceExtLinkable& block)
{
    cext_ram out;
    EXPECT_TRUE(block.write(out));
    return std::vector<uint8_t>(out.data(), out.data() + out.size());
}

// The bytes are taken by value so that a temporary can be passed and its buffer stays alive until
// the read is over.
void readInto(SurfaceExtLinkable& block, std::vector<uint8_t> bytes)
{
    cext_ram in(bytes.data(), bytes.size());
    block.read(in);
}

// Builds row data by hand. A row starts with a word of row number * 4096 + byte count, so 6 * 4096
// + 4 announces row 6 with 4 bytes, and a zero word in place of a row start ends the data. The
// result is a copy and outlives the stream.
struct Words {
    cext_ram s;
    Words& u4(uint32_t v) { s.writeU32(v); return *this; }
    Words& f4(float v) { s.writeFloat(v); return *this; }
    Words& bytes(const char* t, size_t n) { s.write(t, n); return *this; }
    std::vector<uint8_t> get() { return std::vector<uint8_t>(s.data(), s.data() + s.size()); }
};

}  // namespace

TEST(PluginData, EveryBlockRoundTrips)
{
    SurfaceExtHolder store;
    SurfaceOptionsData options(&store);
    GIDesaturateData gi(&store);
    XPhotonMultiplier photons(&store);
    XSurfacePhotonMultiplier surfacePhotons(&store);
    SkyportalLightData portal(&store, store.portals());
    int32_t n = 0;
    for (SurfaceExtLinkable* b : std::initializer_list<SurfaceExtLinkable*>{&options, &gi, &photons, &surfacePhotons, &portal})
        for (XPanelGUIel* e : b->elements) {
            // The running counter gives each number element a different value, so swapped or
            // dropped elements show up. Doubles are stored as 4-byte floats; multiples of 0.25
            // this small are exact there and come back unchanged.
            if (auto* i = dynamic_cast<XPGint*>(e)) i->value = ++n;
            if (auto* d = dynamic_cast<XPGdouble*>(e)) d->value = 0.25 * ++n;
        }
    portal.light.itemId = 0x20000003;
    portal.light.itemName = "Sun";
    // The copies live on a second store with its own portal list, so nothing can reach them except
    // through the bytes.
    SurfaceExtHolder other;
    SurfaceOptionsData options2(&other);
    GIDesaturateData gi2(&other);
    XPhotonMultiplier photons2(&other);
    XSurfacePhotonMultiplier surfacePhotons2(&other);
    SkyportalLightData portal2(&other, other.portals());
    const std::pair<SurfaceExtLinkable*, SurfaceExtLinkable*> pairs[] = {
        {&options, &options2}, {&gi, &gi2}, {&photons, &photons2}, {&surfacePhotons, &surfacePhotons2}, {&portal, &portal2}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.first->identifier());
        std::vector<uint8_t> data = written(*p.first);
        ASSERT_GE(data.size(), 4u);
        // The last word must be the zero that ends the rows.
        EXPECT_EQ(std::vector<uint8_t>(data.end() - 4, data.end()), std::vector<uint8_t>(4, 0));
        readInto(*p.second, data);
        // Writing the copy again and comparing bytes covers every stored element without naming
        // them.
        EXPECT_EQ(written(*p.second), data);
    }
    EXPECT_EQ(portal2.light.itemId, 0x20000003u);
    EXPECT_EQ(portal2.identifier(), "Zorv3LightPortal - Sun");
}

TEST(PluginData, RowsTheBlockLacksAndDamagedRows)
{
    SurfaceExtHolder store;
    SurfaceOptionsData options(&store);
    // Row 9 (8 bytes) is skipped; row 6 then sets "Visible".
    readInto(options, Words().u4(9 * 4096 + 8).u4(1).u4(2).u4(6 * 4096 + 4).u4(0).u4(0).get());
    EXPECT_FALSE(options.visible());
    // A row with fewer bytes than its elements: the elements that fit.
    SurfaceOptionsData partial(&store);
    // Row 2 announces 8 bytes, enough for two elements: controlFg takes 1 and fgMin takes 7. fgMax
    // gets no data and keeps its initial 200, and row 6 after it is still read.
    readInto(partial, Words().u4(2 * 4096 + 8).u4(1).u4(7).u4(6 * 4096 + 4).u4(0).u4(0).get());
    EXPECT_EQ(partial.controlFg.value, 1);
    EXPECT_EQ(partial.fgMin.value, 7);
    EXPECT_EQ(partial.fgMax.value, 200);
    EXPECT_FALSE(partial.visible());
    // A portal name longer than its row skips the row, not the data.
    SkyportalLightData portal(&store, store.portals());
    // Row 3 has 16 bytes, but the name length in it is 0x7FFFFFFF. The item id stays 0 although
    // the row was partly readable, and reading resumes at row 4, which supplies the importance
    // 0.5.
    readInto(portal, Words().u4(3 * 4096 + 16).u4(0).u4(5).u4(0x7FFFFFFF).u4(0).u4(4 * 4096 + 8).u4(0).f4(0.5f).u4(0).get());
    EXPECT_EQ(portal.light.itemId, 0u);
    EXPECT_EQ(portal.photonsEnabled.value, 0);
    EXPECT_DOUBLE_EQ(portal.photonsImportance.value, 0.5);
    // Cut data ends the read without harm.
    SurfaceOptionsData cut(&store);
    // Row 1 promises 16 bytes and only 4 follow: the first element is set, and cacheIrradiance
    // keeps its initial 1.
    readInto(cut, Words().u4(1 * 4096 + 16).u4(1).get());
    EXPECT_EQ(cut.controlDiffuse.value, 1);
    EXPECT_EQ(cut.cacheIrradiance.value, 1);
}

TEST(PluginData, IdentifiersAndDescriptions)
{
    SurfaceExtHolder store;
    XPhotonMultiplier photons(&store);
    // Values still at their defaults add nothing to the identifier; each changed one appends its
    // own part.
    EXPECT_EQ(photons.identifier(), "Zorv3LightPhotonN");
    photons.number.value = 2;
    EXPECT_EQ(photons.identifier(), "Zorv3LightPhotonN n:2");
    photons.power.value = 0.5;
    EXPECT_EQ(photons.identifier(), "Zorv3LightPhotonN n:2 p:0.5");
    // The scene files' text form.
    XPhotonMultiplier fromText(&store);
    // The same rows as decimal words: 4100 = 1 * 4096 + 4 is row 1 with the value 2, 8196 = 2 *
    // 4096 + 4 is row 2 with the value 1, and 0 ends them. Row 2 leaves no trace in the
    // identifier.
    cext_text_string text("4100 2 8196 1 0 EndPlugin");
    fromText.read(text);
    EXPECT_EQ(fromText.identifier(), "Zorv3LightPhotonN n:2");

    GIDesaturateData gi(&store);
    gi.desaturate.value = 0.25;
    gi.multiply.value = 1.5;
    EXPECT_EQ(gi.describe(), "Zorv3IndirectRays D:25% M:1.50");
    // The DR part appears only once limitRange is on; the level 0.8 is then printed as 80.00%.
    gi.limitRange.value = 1;
    gi.level.value = 0.8;
    EXPECT_EQ(gi.describe(), "Zorv3IndirectRays D:25% M:1.50 DR:80.00%");
    XSurfacePhotonMultiplier surface(&store);
    surface.diffuseNumber.value = 3;
    EXPECT_EQ(surface.identifier(), "Zorv3SurfacePhotonN dn:3");
}

TEST(PluginData, DiffuseModelAndSampleCounts)
{
    SurfaceExtHolder store;
    SurfaceOptionsData o(&store);
    EXPECT_EQ(o.diffuseModel(11010), 11010);  // not controlled
    o.controlDiffuse.value = 1;
    // The result depends on the incoming code and the two switches as well as on the choice.
    // Choice 3 gives 21101 with the cache on and 22101 with it off; choice 2 turns code 5000 into
    // 12012 but code 11000 into 0. Keep 0 and -1 apart, as they are different answers.
    struct Case {
        int32_t choice, caustics, cache, code, expected;
    } cases[] = {
        {0, 1, 1, 0, 1},          {1, 1, 1, 0, 11010},      {2, 0, 1, 5000, 12012},  {3, 1, 1, 0, 21101},
        {3, 1, 0, 0, 22101},      {4, 0, 1, 12000, 41000},  {5, 1, 1, 0, 0},         {0, 0, 1, 11000, -1},
        {4, 0, 1, 19999, -1},     {2, 0, 1, 11000, 0},
    };
    for (const Case& c : cases) {
        o.diffuseChoice.value = c.choice;
        o.receiveCaustics.value = c.caustics;
        o.cacheIrradiance.value = c.cache;
        EXPECT_EQ(o.diffuseModel(c.code), c.expected) << c.choice << " " << c.code;
    }
    SampleCountSettings fg{1, 2, 3};
    o.fgRays(fg);
    EXPECT_EQ(fg.minSamples, 1);  // not controlled: unchanged
    o.controlFg.value = 1;
    // A minimum of 300 lies above the initial maximum of 200, so the maximum is raised to 300 with
    // it. The threshold is not passed on as it stands: 0.5 arrives as a deviation of 0.25.
    o.fgMin.value = 300;
    o.fgThreshold.value = 0.5;
    o.fgRays(fg);
    EXPECT_EQ(fg.minSamples, 300);
    EXPECT_EQ(fg.maxSamples, 300);
    EXPECT_FLOAT_EQ(fg.deviation, 0.25f);
}

TEST(PluginData, PortalImportances)
{
    SurfaceExtHolder store;
    SkyportalData* shared = store.portals();
    shared->items = {{0x20000000, "Sun"}, {0x10000001, "Window"}};
    // The prefix follows the leading hex digit of the item id: 2 for a light, 1 for an object.
    EXPECT_EQ(shared->popupText(0), "Light::Sun");
    EXPECT_EQ(shared->popupText(1), "Object::Window");
    // The portals are created with new and handed to the store by add; the test never deletes them
    // itself.
    auto* a = new SkyportalLightData(&store, shared);
    store.add(1, a, SurfaceExtLinkable::kindLightPortal);
    a->chooseItem(0);
    double v = 0.7;
    a->photonsImportance.setValue(&v);
    auto* b = new SkyportalLightData(&store, shared);
    store.add(2, b, SurfaceExtLinkable::kindLightPortal);
    b->chooseItem(0);
    // The text sums the importances of all portals on the same item: 0.7 from a plus 1 from b is
    // 170 %.
    EXPECT_EQ(b->photonsInfo.value, "170.0 % (will truncate)");  // b took 1 before it named the item
    // The others on item 0 hold 0.7, which leaves 0.3 for b and brings the sum to exactly 100 %.
    // The value is passed by address, so the test also checks that it was not altered.
    double w = 1.0 - b->othersImportance(0);
    b->photonsImportance.setValue(&w);
    EXPECT_NEAR(w, 0.3, 1e-12);
    // Only b was changed, yet a's text must follow, since both name the same item.
    EXPECT_EQ(a->photonsInfo.value, "100.0 %");
    double more = 0.5;
    b->photonsImportance.setValue(&more);
    // 0.7 + 0.5 = 1.2, so the sum is over the limit again.
    EXPECT_EQ(a->photonsInfo.value, "120.0 % (will truncate)");
    b->chooseItem(1);  // another item: no longer shared
    EXPECT_EQ(a->photonsInfo.value, "70.0 %");
    b->chooseItem(7);  // beyond the list: cleared
    EXPECT_TRUE(b->light.itemName.empty());
    // Clearing the store must also take both portals out of the shared list, or it would keep
    // pointers to blocks that are gone.
    store.clearAll();
    EXPECT_TRUE(shared->portals.empty());
}

TEST(PluginData, ShaderLayersOfAnObjectFile)
{
    // SURF with shader layers whose panel data goes to the store.
    auto be = [](std::vector<uint8_t>& b, uint32_t v, int n) {
        // Most significant byte first, the byte order of IFF files.
        for (int k = n - 1; k >= 0; --k) b.push_back(uint8_t(v >> (8 * k)));
    };
    // Sub-chunks carry a 2-byte length, unlike the 4-byte one of the SURF chunk below. No pad byte
    // is added here, so each body must already have an even size.
    auto sub = [&](std::vector<uint8_t>& b, const char* id, const std::vector<uint8_t>& body) {
        b.insert(b.end(), id, id + 4);
        be(b, uint32_t(body.size()), 2);
        b.insert(b.end(), body.begin(), body.end());
    };
    auto shader = [&](const char* name, const std::vector<uint8_t>& data) {
        std::vector<uint8_t> header = {0x80, 0}, func, blok;
        sub(header, "CHAN", {'C', 'O', 'L', 'R'});
        func.insert(func.end(), name, name + std::strlen(name));
        func.push_back(0);
        // Strings are padded to an even size: "Zorv3LightPortal" has 16 characters, 17 with its
        // zero, and so takes 18 bytes before the panel data begins.
        if (func.size() % 2) func.push_back(0);
        func.insert(func.end(), data.begin(), data.end());
        sub(blok, "SHDR", header);
        sub(blok, "FUNC", func);
        return blok;
    };
    // Row 6 with the value 0 makes the surface not visible. The second options layer holds no
    // rows, so a hidden surface at the end proves that the first layer was kept.
    std::vector<uint8_t> hidden = Words().u4(6 * 4096 + 4).u4(0).u4(0).get();
    std::vector<uint8_t> surf = {'G', 'l', 'a', 's', 's', 0, 0, 0};
    sub(surf, "BLOK", shader("Zorv3SurfaceOptions", hidden));
    sub(surf, "BLOK", shader("Zorv3SurfaceOptions", Words().u4(0).get()));  // the first one stays
    sub(surf, "BLOK", shader("Zorv3LightPortal", Words().u4(0).get()));
    sub(surf, "BLOK", shader("Zorv3LightPortal", Words().u4(0).get()));
    sub(surf, "BLOK", shader("SomethingElse", {}));
    std::vector<uint8_t> file = {'F', 'O', 'R', 'M', 0, 0, 0, 0, 'L', 'W', 'O', '2', 'S', 'U', 'R', 'F'};
    be(file, uint32_t(surf.size()), 4);
    file.insert(file.end(), surf.begin(), surf.end());

    // The loader holds the store's address, so the store is declared first and destroyed last.
    SurfaceExtHolder store;
    Lwo2Loader loader(nullptr, nullptr);
    loader.pluginData = &store;
    ASSERT_EQ(loader.parseBuffer(file.data(), file.size(), 0), 1);
    // Surface options are kept once per surface, while both portal layers get a block of their
    // own; the unknown shader adds to neither count.
    EXPECT_EQ(store.count(SurfaceExtLinkable::kindSurfaceOptions), 1u);
    EXPECT_EQ(store.count(SurfaceExtLinkable::kindLightPortal), 2u);
    EXPECT_EQ(store.portals()->portals.size(), 2u);
    lwo2_surface& s = *loader.surfaceInfo->surfaces.at(0);
    ASSERT_NE(s.surfaceOptions, nullptr);
    EXPECT_FALSE(s.surfaceOptions->visible());
    EXPECT_NE(s.lightPortal, nullptr);
    Mesh::TagInfo tag;
    // The hidden setting has to reach the mesh tag too, where bit 0x10 is expected for this
    // surface.
    s.applyToTag(tag, nullptr);
    EXPECT_EQ(tag.tagFlags & 0x10, 0x10u);

    // With no store set, the same file still parses and the surface simply has no options block,
    // so callers must check the pointer for null.
    Lwo2Loader withoutStore(nullptr, nullptr);
    ASSERT_EQ(withoutStore.parseBuffer(file.data(), file.size(), 0), 1);
    EXPECT_EQ(withoutStore.surfaceInfo->surfaces.at(0)->surfaceOptions, nullptr);
}
