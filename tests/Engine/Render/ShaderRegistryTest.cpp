/*
 * Tests ShaderRegistry with FakeShader programs that write each upload to a shared log instead of
 * calling GL. The fixture adds programs A and B at indices 0 and 1, binds each once and clears the
 * log, so tests see only the uploads a later change causes. Tests then check which uploads a Bind
 * makes: the combined matrix once per program after a change, the texture flag and sampler unit,
 * and an unbind for any index outside the list. Other tests use their own registry for naming,
 * source loading, error reports and release on Clear.
 */
#include "Config/ConfigFile.h"
#include "Render/ShaderRegistry.h"
#include "TestDiagnostics.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A program that records its uploads instead of calling GL.
class FakeShader : public ShaderImpl {
public:
    // The log is not owned and must outlive the fake; each entry is prefixed with the program
    // name.
    explicit FakeShader(std::vector<std::string>* log, std::string name) : m_log(log),
                                                                           m_name(std::move(name)) { }
    void Use() override { m_log->push_back(m_name + ".Use"); }
    void Unuse() override { m_log->push_back(m_name + ".Unuse"); }
    void SetMvp(const Matrix4& mvp) override
    {
        m_log->push_back(m_name + ".SetMvp");
        // Kept so a test can compare the exact matrix uploaded.
        lastMvp = mvp;
    }
    void SetSamplerUnit(int unit) override { m_log->push_back(m_name + ".SetSamplerUnit" + std::to_string(unit)); }
    void SetTextureBound(bool bound) override { m_log->push_back(m_name + ".SetTextureBound" + (bound ? "1" : "0")); }
    void Release() override { m_log->push_back(m_name + ".Release"); }
    Matrix4 lastMvp;

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

class ShaderRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        a = AddFake("A");
        b = AddFake("B");
        // The first draw of each program uploads everything; start afterwards.
        registry.Bind(0);
        registry.Bind(1);
        log.clear();
    }
    FakeShader* AddFake(const std::string& name)
    {
        auto impl = std::make_unique<FakeShader>(&log, name);
        FakeShader* raw = impl.get();
        registry.Add(name, std::move(impl), "", "");
        return raw;
    }

    // Declared before registry so it is destroyed after it, keeping the fakes' log pointer valid
    // while the registry is torn down.
    std::vector<std::string> log;
    ShaderRegistry registry;
    FakeShader* a = nullptr;
    FakeShader* b = nullptr;
};

TEST_F(ShaderRegistryTest, MatrixUploadsOncePerProgramAfterAChange)
{
    registry.SetWorldMatrix(Matrix4::Translation(1, 2, 3));
    registry.Bind(0);
    registry.Bind(1);
    registry.Bind(0);
    registry.Bind(0);
    // After the world change A and B each upload once on their next bind; binding the already
    // current program logs nothing, and A's later bind only calls Use.
    EXPECT_EQ(log, (std::vector<std::string> {"A.Use", "A.SetMvp", "B.Use", "B.SetMvp", "A.Use"}));
}

TEST_F(ShaderRegistryTest, CombinedMatrixIsProjectionViewWorld)
{
    const Matrix4 world = Matrix4::Translation(1, 0, 0);
    const Matrix4 view = Matrix4::Scaling(2, 2, 2);
    const Matrix4 projection = Matrix4::Translation(0, 5, 0);
    registry.SetWorldMatrix(world);
    registry.SetViewMatrix(view);
    registry.SetProjectionMatrix(projection);
    registry.Bind(1);
    // Projection times view times world, so world is applied to a point first.
    EXPECT_EQ(b->lastMvp, projection * view * world);
}

TEST_F(ShaderRegistryTest, TextureBindingReuploadsOnlyTheFlag)
{
    registry.SetTextureBound(true);
    registry.Bind(1);
    registry.Bind(0);
    // The flag goes to the current program B at once and to A when A is bound, with no matrix
    // upload.
    EXPECT_EQ(log, (std::vector<std::string> {"B.SetTextureBound1", "A.Use", "A.SetTextureBound1"}));
    log.clear();
    registry.SetSamplerUnit(0);
    registry.Bind(0);
    EXPECT_EQ(log, (std::vector<std::string> {"A.SetSamplerUnit0"}));
}

TEST_F(ShaderRegistryTest, IndexOutsideTheListUnbindsTheProgram)
{
    // A program whose source was missing has index -1; binding it must not
    // read outside the list.
    for (int bad : {-1, 2, 100}) {
        registry.Bind(0);
        log.clear();
        registry.SetWorldMatrix(Matrix4());
        // The world change just before shows that a bad index uploads no matrix anywhere.
        registry.Bind(bad);
        EXPECT_EQ(log, (std::vector<std::string> {"A.Unuse"})) << bad;
        EXPECT_EQ(registry.GetCurrent(), nullptr);
        EXPECT_EQ(registry.GetCurrentIndex(), -1);
    }
    log.clear();
    registry.Bind(-1); // nothing current: nothing to do
    EXPECT_TRUE(log.empty());
}

TEST_F(ShaderRegistryTest, NamesSetTheDrawingIndices)
{
    ShaderRegistry r;
    EXPECT_EQ(r.GetDefaultIndex(), -1);
    EXPECT_EQ(r.GetMultiplyIndex(), -1);
    r.Add("multiply", nullptr, "", "");
    r.Add("default", nullptr, "", "");
    r.Add("water_low", nullptr, "", "");
    // Indices follow the order of Add: multiply 0, default 1, water_low 2.
    EXPECT_EQ(r.GetMultiplyIndex(), 0);
    EXPECT_EQ(r.GetDefaultIndex(), 1);
    r.Add("default", nullptr, "", ""); // a later one of the same name takes over
    EXPECT_EQ(r.GetDefaultIndex(), 3);
    EXPECT_EQ(r.Find("water_low"), 2);
}

TEST_F(ShaderRegistryTest, MissingSourcesAreReportedAndSkipped)
{
    ShaderRegistry r;
    int reads = 0;
    // Fails water_low's vertex read and gives empty text for empty's fragment source; every other
    // read returns non-empty text.
    auto reader = [&reads](const std::string& name, std::string* text) {
        ++reads;
        if (name == "water_low_vs.glsl")
            return false;
        if (name == "empty_fs.glsl") {
            text->clear();
            return true;
        }
        *text = "source";
        return true;
    };
    const std::string errors = testing_support::CaptureReports([&] { r.LoadShaderList({"water_low", "empty", "other"}, reader); });
    // Each file shows 1 when it gave usable text and 0 when not, so a failed read and an empty
    // text both give 0.
    EXPECT_EQ(errors, "Shader load error: water_low_vs.glsl: 0 water_low_fs.glsl: 1\n"
                      "Shader load error: empty_vs.glsl: 1 empty_fs.glsl: 0\n");
    EXPECT_EQ(r.GetCount(), 0); // "other" is read but not a known program
    // Each name is read as both a _vs and a _fs file, 3 names * 2 = 6 reads, even for a program
    // that is then skipped.
    EXPECT_EQ(reads, 6);
}

// A description without programs means a black screen: say so.
TEST_F(ShaderRegistryTest, AnEmptyProgramListIsReported)
{
    for (const char* text : {"", "Shaders = { }", "Other = { default }", "\x01\x02garbage"}) {
        ShaderRegistry r;
        // Each of these texts yields no program list, and the report names shaders.desc.
        const std::string errors = testing_support::CaptureReports([&] { r.LoadShaders(ConfigFile(text)); });
        EXPECT_NE(errors.find("shaders.desc"), std::string::npos) << text;
        EXPECT_EQ(r.GetCount(), 0);
    }
}

TEST_F(ShaderRegistryTest, ClearReleasesEveryProgram)
{
    // Unbinding first keeps A.Unuse out of the log, leaving only the releases in the order the
    // programs were added.
    registry.Unbind();
    log.clear();
    registry.Clear();
    EXPECT_EQ(log, (std::vector<std::string> {"A.Release", "B.Release"}));
    EXPECT_EQ(registry.GetCount(), 0);
}

} // namespace
