// The frame window: which slots an update loads from the per-frame files
// (frame 0, one and two steps on, missing and unfinished files), the record
// blend with the earlier frames' trees, the photon blend, and the file's
// round trip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/stream.h"
#include "gi/framewindow.h"
#include "tests/capturestream.h"
#include "tests/gi/photonfixture.h"

namespace {

struct Fixture {
    FinalGatherSettings irr;
    IllumTree tree{&irr};
    PhotonMapRecord photonSettings;
    PhotonMaps maps;
    std::map<std::string, std::vector<uint8_t>> files;  // by name
    std::vector<std::string> opened;
    testutil::CaptureStream log;

    Fixture()
    {
        maps.settings = &photonSettings;
        Box3f b;
        b.lo = Vec3f{-4, -4, -4};
        b.hi = Vec3f{4, 4, 4};
        tree.init(b, 1);
        tree.scaleLimits(0.0f, 0.0f);
    }
    GiFrameFiles access()
    {
        GiFrameFiles f;
        f.log = &log;
        f.name = [](int32_t frame) { return "f" + std::to_string(frame) + ".fgi"; };
        f.open = [this](const char* name) -> cext_stream* {
            opened.push_back(name);
            auto it = files.find(name);
            if (it == files.end()) return nullptr;
            void* block = std::malloc(it->second.size() + 1);
            std::memcpy(block, it->second.data(), it->second.size());
            return new cext_ram(block, it->second.size(), true);
        };
        return f;
    }
    // A frame file whose tree A holds one record of irradiance e at the origin.
    void frameFile(int32_t frame, const Vec3f& e)
    {
        GiFrameWindow w;
        w.current.a = tree.clone();
        illumdata r{};
        r.position = Vec3f{0, 0, 0};
        r.normal = Vec3f{0, 0, 1};
        r.irradiance = e;
        r.R = 1.0f;
        r.Rpow = 1.0f;
        r.blendWeight = 1.0f;
        EXPECT_TRUE(w.current.a->insertCopy(r));
        cext_ram out;
        EXPECT_TRUE(w.writeFrame(out));
        files["f" + std::to_string(frame) + ".fgi"] = std::vector<uint8_t>(out.data(), out.data() + out.size());
    }
};

illumdata recordAtOrigin(const Vec3f& e)
{
    illumdata r{};
    r.normal = Vec3f{0, 0, 1};
    r.irradiance = e;
    r.R = 1.0f;
    return r;
}

ioctree_search<ioctree_fast> queryAtOrigin(IllumTree& t)
{
    ioctree_search<ioctree_fast> q(&t);
    q.setQuery(Vec3f{0, 0, 0}, Vec3f{0, 0, 1}, Vec3f{0, 0, 1});
    return q;
}

}  // namespace

TEST(FrameWindow, UpdatesLoadOnlyTheSlotsThatNeedIt)
{
    Fixture f;
    for (int32_t e : {0, 1, 2, 3}) f.frameFile(e, Vec3f{float(e), 0, 0});
    GiFrameWindow w;
    w.setTreeWeights(1.0f, {1, 0, 1, 0, 1, 0});
    EXPECT_FALSE(w.configure(0));
    ASSERT_TRUE(w.configure(1));
    // Frame 0: every slot's frame lies before the first.
    w.update(0, f.tree, &f.maps, f.access());
    EXPECT_TRUE(f.opened.empty());
    for (const auto& s : w.treeSlots()) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->a, nullptr);
    }
    // One step on: nothing moves and nothing is loaded.
    w.update(1, f.tree, &f.maps, f.access());
    EXPECT_TRUE(f.opened.empty());
    // Two steps on: one shift, and slot 0 comes from frame 2's file.
    w.update(3, f.tree, &f.maps, f.access());
    ASSERT_EQ(f.opened, std::vector<std::string>{"f2.fgi"});
    ASSERT_NE(w.treeSlots()[0]->a, nullptr);
    EXPECT_EQ(w.treeSlots()[0]->a->recordCount(), 1u);
    EXPECT_NE(f.log.text().find("*** Loading frame 2 GI (f2.fgi).\n"), std::string::npos) << f.log.text();
    // A jump past the window clears it and loads every slot again.
    f.opened.clear();
    w.update(10, f.tree, &f.maps, f.access());
    EXPECT_EQ(f.opened, (std::vector<std::string>{"f9.fgi", "f8.fgi", "f7.fgi"}));
    EXPECT_NE(f.log.text().find("**! Failed to load frame 9 GI.\n"), std::string::npos);
    for (const auto& s : w.treeSlots()) EXPECT_EQ(s->a, nullptr);
}

TEST(FrameWindow, UnfinishedFilesAreBadFormat)
{
    Fixture f;
    f.frameFile(1, Vec3f{1, 1, 1});
    std::memcpy(f.files["f1.fgi"].data(), "BAD_", 4);
    GiFrameWindow w;
    w.setTreeWeights(1.0f, {1, 0});
    ASSERT_TRUE(w.configure(1));
    w.update(2, f.tree, &f.maps, f.access());
    EXPECT_NE(f.log.text().find("*** Loading frame 1 GI (f1.fgi).\n**! Bad file format.\n"), std::string::npos)
        << f.log.text();
    EXPECT_EQ(w.treeSlots()[0]->a, nullptr);
    // The slot is not read again while it stays.
    f.opened.clear();
    w.update(2, f.tree, &f.maps, f.access());
    EXPECT_TRUE(f.opened.empty());
}

TEST(FrameWindow, RecordBlendWeighsEarlierFrames)
{
    Fixture f;
    f.frameFile(4, Vec3f{3, 3, 3});
    struct Case {
        float own, weight;
        bool data;
        Vec3f want;
    };
    const Case cases[] = {
        {1.0f, 1.0f, false, {1, 2, 4}},                // no neighbour: unchanged
        {1.0f, 1.0f, true, {2, 2.5f, 3.5f}},           // (r + 3) / 2
        {1.0f, 3.0f, true, {2.5f, 2.75f, 3.25f}},      // (r + 3 x 3) / 4
        {0.0f, 1.0f, false, {1, 2, 4}},                // total 0: unchanged
    };
    for (const Case& c : cases) {
        GiFrameWindow w;
        w.setTreeWeights(c.own, {c.weight, 0});
        ASSERT_TRUE(w.configure(1));
        w.update(c.data ? 5 : 0, f.tree, &f.maps, f.access());
        illumdata r = recordAtOrigin(Vec3f{1, 2, 4});
        w.blendRecord(queryAtOrigin(f.tree), 0, r);
        for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(r.irradiance[k], c.want[k]) << c.own << " " << c.weight;
    }
}

TEST(FrameWindow, PhotonBlendMixesTheEarlierMaps)
{
    Fixture f;
    // Frame 1's raw precomputed map: photons of power 3 around the origin.
    GiFrameWindow writer;
    writer.currentMaps.rawDirect.reset(new PhotonMap(&f.maps));
    std::vector<Vec3f> pts;
    for (int i = -5; i <= 5; ++i)
        for (int j = -5; j <= 5; ++j) pts.push_back(Vec3f{0.1f * i, 0.1f * j, 0});
    phtest::fill(*writer.currentMaps.rawDirect, pts, {3, 3, 3});
    cext_ram out;
    ASSERT_TRUE(writer.writeFrame(out));
    f.files["f1.fgi"] = std::vector<uint8_t>(out.data(), out.data() + out.size());

    GiFrameWindow w;
    w.setPhotonWeights(1.0f, {1, 0});
    ASSERT_TRUE(w.configure(1));
    w.update(2, f.tree, &f.maps, f.access());
    ASSERT_NE(w.photonSlots()[0], nullptr);
    ASSERT_NE(w.photonSlots()[0]->rawDirect, nullptr);
    EXPECT_EQ(w.photonSlots()[0]->rawDirect->photonCount, pts.size());
    PhotonMap m(&f.maps);
    phtest::fill(m, {{0, 0, 0}, {20, 20, 20}}, {1, 1, 1});
    const float estimate = [&] {
        Vec3f e{0, 0, 0};
        w.photonSlots()[0]->rawDirect->weightedMean(e, Vec3f{0, 0, 0}, Vec3f{0, 0, 1}, 0.3f);
        return e.x;
    }();
    ASSERT_GT(estimate, 0.0f);
    testutil::CaptureStream log;
    ASSERT_TRUE(w.blendPhotonMap(0, m, 0.3f, &log, nullptr));
    EXPECT_NE(log.text().find("*** Interpolating photon map.\n"), std::string::npos);
    std::vector<float> powers;
    struct Get : PhotonProcessor {
        std::vector<float>* out;
        void process(PhotonRecord& p) override { out->push_back(p.power.x); }
    } get;
    get.out = &powers;
    m.forEachPhoton(get);
    ASSERT_EQ(powers.size(), 2u);
    // The photon by the earlier map is the mean of its own power and the
    // estimate there; the one far away keeps its own.
    EXPECT_FLOAT_EQ(powers[0], (1.0f + estimate) / 2.0f);
    EXPECT_FLOAT_EQ(powers[1], 1.0f);
}

TEST(FrameWindow, RecordBlendsFromEightThreadsAgreeWithOne)
{
    Fixture f;
    f.frameFile(0, Vec3f{3, 1, 2});
    GiFrameWindow w;
    w.setTreeWeights(1.0f, {2, 0});
    ASSERT_TRUE(w.configure(1));
    w.update(1, f.tree, &f.maps, f.access());
    ASSERT_NE(w.treeSlots()[0]->a, nullptr);
    const illumdata start = recordAtOrigin(Vec3f{1, 1, 1});
    illumdata serial = start;
    w.blendRecord(queryAtOrigin(f.tree), 0, serial);
    std::vector<illumdata> got(8, start);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int k = 0; k < 50; ++k) {
                illumdata r = start;
                w.blendRecord(queryAtOrigin(f.tree), t, r);
                got[size_t(t)] = r;
            }
        });
    for (std::thread& th : threads) th.join();
    for (const illumdata& r : got) EXPECT_EQ(r.irradiance, serial.irradiance);
}

namespace {

// A written file that keeps its bytes in `files` when the writer closes it.
struct CapturedFile : cext_ram {
    std::vector<uint8_t>* out = nullptr;
    void close() override
    {
        if (out) out->assign(data(), data() + size());
        out = nullptr;
        cext_ram::close();
    }
};

}  // namespace

TEST(FrameWindow, FrameEndWritesWhatTheNextFrameReads)
{
    Fixture f;
    const std::vector<Vec3f> pts{{0, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0}};
    auto create = [&f](const char* name) -> cext_stream* {
        auto* s = new CapturedFile;
        s->out = &f.files[name];
        return s;
    };
    GiFrameWindow w;
    w.setTreeWeights(1.0f, {1, 0});
    w.setPhotonWeights(1.0f, {0, 1});  // final copies of the precomputed maps
    ASSERT_TRUE(w.configure(1));
    w.update(0, f.tree, &f.maps, f.access());
    ASSERT_NE(w.current.a, nullptr);
    illumdata rec = recordAtOrigin(Vec3f{3, 1, 2});
    rec.position = Vec3f{0, 0, 0};
    rec.Rpow = 1.0f;
    rec.blendWeight = 1.0f;
    ASSERT_TRUE(w.current.a->insertCopy(rec));
    phtest::fill(f.maps.precomputed, pts, {2, 2, 2});

    testutil::CaptureStream log;
    ASSERT_TRUE(w.finishFrame(&f.maps, "f0.fgi", create, &log));
    EXPECT_EQ(log.text(), "*** Saving frame GI (f0.fgi).\n*** Done.\n");
    // The scene's map moved into the file; the window moved by one frame.
    EXPECT_EQ(f.maps.precomputed.photonCount, 0u);
    EXPECT_EQ(w.current.a, nullptr);
    ASSERT_NE(w.treeSlots()[0], nullptr);
    EXPECT_NE(w.treeSlots()[0]->a, nullptr);
    ASSERT_NE(w.photonSlots()[0], nullptr);
    ASSERT_NE(w.photonSlots()[0]->finalDirect, nullptr);
    EXPECT_EQ(w.photonSlots()[0]->finalDirect->photonCount, pts.size());

    // The file reads back like one the writer made directly.
    const std::vector<uint8_t> atEnd = f.files["f0.fgi"];
    ASSERT_GT(atEnd.size(), 12u);
    EXPECT_EQ(std::string(atEnd.begin(), atEnd.begin() + 4), "ZORV");
    auto blended = [&f] {
        GiFrameWindow r;
        r.setTreeWeights(1.0f, {1, 0});
        r.setPhotonWeights(1.0f, {0, 1});
        EXPECT_TRUE(r.configure(1));
        r.update(1, f.tree, &f.maps, f.access());
        EXPECT_NE(r.photonSlots()[0], nullptr);
        const size_t photons = r.photonSlots()[0] && r.photonSlots()[0]->finalDirect
                                   ? r.photonSlots()[0]->finalDirect->photonCount : 0;
        illumdata x = recordAtOrigin(Vec3f{1, 1, 1});
        r.blendRecord(queryAtOrigin(f.tree), 0, x);
        return std::make_pair(x.irradiance, photons);
    };
    const auto fromEnd = blended();
    EXPECT_EQ(fromEnd.second, pts.size());
    f.frameFile(0, Vec3f{3, 1, 2});
    const auto direct = blended();
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(fromEnd.first[k], direct.first[k]);
    EXPECT_NE(fromEnd.first[0], 1.0f);
}

TEST(FrameWindow, FrameEndWithoutSlotsOrFile)
{
    Fixture f;
    int created = 0;
    auto none = [&created](const char*) -> cext_stream* {
        ++created;
        return nullptr;
    };
    testutil::CaptureStream log;
    GiFrameWindow idle;
    ASSERT_TRUE(idle.configure(1));
    EXPECT_TRUE(idle.finishFrame(&f.maps, "f0.fgi", none, &log));
    EXPECT_EQ(created, 0);
    EXPECT_EQ(log.text(), "");

    // A file that cannot be made fails loudly; the window still moves on.
    GiFrameWindow w;
    w.setTreeWeights(1.0f, {1, 0});
    ASSERT_TRUE(w.configure(1));
    w.update(0, f.tree, &f.maps, f.access());
    EXPECT_FALSE(w.finishFrame(&f.maps, "f0.fgi", none, &log));
    EXPECT_EQ(created, 1);
    EXPECT_NE(log.text().find("**! Cannot write frame GI file 'f0.fgi': "), std::string::npos) << log.text();
    EXPECT_NE(w.treeSlots()[0], nullptr);
}

namespace {

// A file whose writes fail once `room` bytes are in it, as a full disk does.
struct FullFile : CapturedFile {
    size_t room = 0;
    size_t write(const void* buffer, size_t size) override
    {
        if (size > room) return 0;
        room -= size;
        return cext_ram::write(buffer, size);
    }
};

}  // namespace

// A frame without an output name keeps no file but moves the window on; a
// file whose payload cannot be written whole keeps its unfinished head
// ("BAD_"), which no reader takes, and the frame says so.
TEST(FrameWindow, FrameEndWithoutANameOrWithAFailedWrite)
{
    Fixture f;
    int created = 0;
    auto full = [&](const char* name) -> cext_stream* {
        ++created;
        auto* s = new FullFile;
        s->out = &f.files[name];
        s->room = 40;
        return s;
    };
    for (const char* name : {"", "f0.fgi"}) {
        GiFrameWindow w;
        w.setTreeWeights(1.0f, {1, 0});
        ASSERT_TRUE(w.configure(1));
        w.update(0, f.tree, &f.maps, f.access());
        ASSERT_NE(w.current.a, nullptr);
        illumdata rec = recordAtOrigin(Vec3f{3, 1, 2});
        rec.Rpow = 1.0f;
        rec.blendWeight = 1.0f;
        for (int k = 0; k < 20; ++k) {
            rec.position = Vec3f{0.1f * float(k), 0, 0};
            ASSERT_TRUE(w.current.a->insertCopy(rec));
        }
        testutil::CaptureStream log;
        const bool named = *name != 0;
        EXPECT_EQ(w.finishFrame(&f.maps, name, full, &log), !named) << name;
        EXPECT_EQ(created, named ? 1 : 0) << name;
        ASSERT_NE(w.treeSlots()[0], nullptr) << name;
        EXPECT_NE(w.treeSlots()[0]->a, nullptr) << "the window moved on: " << name;
        if (!named) {
            EXPECT_EQ(log.text(), "");
            continue;
        }
        EXPECT_NE(log.text().find("**! Cannot write frame GI file 'f0.fgi': "), std::string::npos) << log.text();
        const std::vector<uint8_t>& bytes = f.files["f0.fgi"];
        ASSERT_GE(bytes.size(), 4u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "BAD_");
        // The next frame finds the file and refuses it.
        GiFrameWindow next;
        next.setTreeWeights(1.0f, {1, 0});
        ASSERT_TRUE(next.configure(1));
        testutil::CaptureStream readLog;
        GiFrameFiles files = f.access();
        files.log = &readLog;
        next.update(1, f.tree, &f.maps, files);
        EXPECT_NE(readLog.text().find("**! Bad file format.\n"), std::string::npos) << readLog.text();
    }
}
