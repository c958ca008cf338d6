#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/assetcorekit/IMeshFile.h"
#include "platform/assetmgmtkit/MeshMgr.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/Scene/CMesh.h"
#include "simcore/engine/ctrlobj/CModelObject.h"
#include "simcore/engine/ctrlobj/IModelObject.h"
#include "tests/simcore/engine/ctrlobj/CtrlObjTestSupport.h"

namespace ctrlobj_pipelining_test {

class MpScript : public IGSObject, public IControlObject, public IModelObject {
 public:
  void SetEngineObject(CGSObject* engine) override {
    IGSObject::SetEngineObject(engine);
    IControlObject::SetEngineObject(engine);
    IModelObject::SetEngineObject(engine);
  }
};

}  // namespace ctrlobj_pipelining_test

namespace {

using ctrlobj_pipelining_test::MpScript;

void MpRegisterMesh(const char* name) {
  std::vector<IMeshFile::SNode> nodes(2);
  nodes[0] = {"root", -1, 0, mtx34::IDENTITY, 0};
  nodes[1] = {"child", 0, 0, mtx34::IDENTITY, 0};
  CMeshMgr::Instance().RegisterMeshFile(
      std::make_unique<IMeshFile>(name, std::move(nodes), std::vector<IMeshFile::SSkin>{{"Default", false}}));
}

// The frame's synchronisation as the game runs it: copy the group, then empty the trash.
void MpSyncFrame() {
  g_ThreadContextManager.SynchronizeGroup(CThreadContextManager::GetThreadGroup());
  CMesh::ClearThreadContextSyncTrash();
}

class ModelMeshPipelining : public ::testing::Test {
 protected:
  void SetUp() override {
    MpRegisterMesh("pipe_a.msh");
    MpRegisterMesh("pipe_b.msh");
    MpRegisterMesh("pipe_c.msh");
    g_ThreadContextManager.EnableFramePipelining(false);
    MpSyncFrame();
    m_LiveBefore = CMesh::LiveCount().load();
    m_Model = std::make_unique<CModelObject>(&m_Script);
    m_Model->SetMeshName("pipe_a.msh");
    m_Model->InitializeMesh();
    MpSyncFrame();  // the render copy shows mesh a
  }
  void TearDown() override {
    m_Model.reset();
    MpSyncFrame();
    g_ThreadContextManager.EnableFramePipelining(false);
    // Every mesh made by the test is gone: none leaked, none freed twice (the sanitizer
    // build checks the second).
    EXPECT_EQ(CMesh::LiveCount().load(), m_LiveBefore);
    EXPECT_EQ(CMesh::GetThreadContextSyncTrashCount(), 0u);
  }
  void SwitchMesh(const char* name) {
    m_Model->SetMeshName(name);
    m_Model->InitializeMesh();
  }
  const CMesh* Logic() const { return m_Model->GetModelFrameData().GetLogic().m_Mesh; }
  const CMesh* Render() const { return m_Model->GetModelFrameData().GetRender().m_Mesh; }

  MpScript m_Script;
  std::unique_ptr<CModelObject> m_Model;
  std::int64_t m_LiveBefore = 0;
};

TEST_F(ModelMeshPipelining, WithoutPipeliningTheOldMeshGoesAtOnce) {
  ASSERT_NE(Render(), nullptr);
  ASSERT_EQ(Render(), Logic());
  SwitchMesh("pipe_b.msh");
  EXPECT_EQ(m_Model->GetPathName(), "pipe_b.msh");
  // The copy ran at once, before the new mesh was made: the old mesh is gone and the render
  // side shows none until the next synchronisation.
  EXPECT_EQ(Render(), nullptr);
  EXPECT_EQ(CMesh::LiveCount().load(), m_LiveBefore + 1);
  EXPECT_EQ(CMesh::GetThreadContextSyncTrashCount(), 0u);
  MpSyncFrame();
  EXPECT_EQ(Render(), Logic());
  EXPECT_EQ(CMesh::LiveCount().load(), m_LiveBefore + 1);
}

TEST_F(ModelMeshPipelining, WithPipeliningTheShownMeshWaitsForTheNextSynchronisation) {
  const CMesh* shown = Render();
  g_ThreadContextManager.EnableFramePipelining(true);
  SwitchMesh("pipe_b.msh");
  EXPECT_EQ(Render(), shown);  // still drawn this frame
  EXPECT_NE(Logic(), shown);
  EXPECT_EQ(CMesh::LiveCount().load(), m_LiveBefore + 2);

  g_ThreadContextManager.SynchronizeGroup(CThreadContextManager::GetThreadGroup());
  EXPECT_EQ(Render(), Logic());
  EXPECT_EQ(CMesh::GetThreadContextSyncTrashCount(), 1u);
  EXPECT_EQ(CMesh::LiveCount().load(), m_LiveBefore + 2);
  CMesh::ClearThreadContextSyncTrash();
  EXPECT_EQ(CMesh::LiveCount().load(), m_LiveBefore + 1);
}

// Two switches in one frame: the middle mesh was never shown and goes at once; only the
// shown one waits.
TEST_F(ModelMeshPipelining, AMeshNeverShownIsDeletedAtOnce) {
  const CMesh* shown = Render();
  g_ThreadContextManager.EnableFramePipelining(true);
  SwitchMesh("pipe_b.msh");
  SwitchMesh("pipe_c.msh");
  EXPECT_EQ(Render(), shown);
  EXPECT_EQ(m_Model->GetPathName(), "pipe_c.msh");
  EXPECT_EQ(CMesh::LiveCount().load(), m_LiveBefore + 2);
  MpSyncFrame();
  EXPECT_EQ(Render(), Logic());
  EXPECT_EQ(CMesh::LiveCount().load(), m_LiveBefore + 1);
}

// An object destroyed before the synchronisation deletes both of its meshes itself.
TEST_F(ModelMeshPipelining, DestroyedBeforeTheSynchronisationFreesBothMeshes) {
  g_ThreadContextManager.EnableFramePipelining(true);
  SwitchMesh("pipe_b.msh");
  m_Model.reset();
  EXPECT_EQ(CMesh::LiveCount().load(), m_LiveBefore);
}

TEST(MeshSyncTrash, DeletesEveryQueuedMeshInOrder) {
  const std::int64_t before = CMesh::LiveCount().load();
  for (int i = 0; i < 3; ++i) (new CMesh())->ThreadContextSyncDeleteThis();
  EXPECT_EQ(CMesh::GetThreadContextSyncTrashCount(), 3u);
  EXPECT_EQ(CMesh::LiveCount().load(), before + 3);
  CMesh::ClearThreadContextSyncTrash();
  EXPECT_EQ(CMesh::GetThreadContextSyncTrashCount(), 0u);
  EXPECT_EQ(CMesh::LiveCount().load(), before);
  CMesh::ClearThreadContextSyncTrash();  // an empty trash is fine
}

}  // namespace
