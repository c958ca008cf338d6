#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "simcore/engine/CBS/Core/Memory.h"
#include "simcore/engine/CBS/Messages/DynamicMessagePipeSet.h"
#include "simcore/engine/CBS/Messages/MessageTransmitterPipe.h"
#include "simcore/engine/CBS/Prefab/PrefabMessagePipeSet.h"
#include "tests/support/ExpectLog.h"

namespace {

using cbs::PrefabMessagePipeSet;
using cbs::msg::DynamicMessagePipeSet;
using cbs::msg::MessagePipeId;

kvl::pstring Pipe(const char* name) { return kvl::pstring(name); }

TEST(PrefabMessagePipeSet, NameDeclaredOnceAcrossBothLists) {
  PrefabMessagePipeSet set;
  EXPECT_TRUE(set.LoadPipeOut("Open"));
  EXPECT_TRUE(set.LoadPipeIn("Open")) << "a repeat is accepted and ignored";
  EXPECT_EQ(set.GetPipesIn().size(), 0u);
  ASSERT_EQ(set.GetPipesOut().size(), 1u);
  EXPECT_EQ(set.FindPipeId(Pipe("Open")), MessagePipeId::Make(0, false));
}

TEST(PrefabMessagePipeSet, IdsFollowPositionsAfterRemoval) {
  PrefabMessagePipeSet set;
  for (const char* name : {"A", "B", "C"}) set.LoadPipeIn(name);
  set.LoadPipeOut("D");
  EXPECT_EQ(set.FindPipeId(Pipe("C")), MessagePipeId::Make(2, true));
  EXPECT_TRUE(set.UnloadPipeIn("B"));
  EXPECT_FALSE(set.UnloadPipeIn("B"));
  EXPECT_FALSE(set.UnloadPipeIn("D")) << "D is outgoing";
  EXPECT_EQ(set.FindPipeId(Pipe("C")), MessagePipeId::Make(1, true));
  EXPECT_EQ(set.GetPrefabMessagePipe(MessagePipeId::Make(1, true))->GetId(), MessagePipeId::Make(1, true));
  EXPECT_EQ(set.FindPipeId(Pipe("D")), MessagePipeId::Make(0, false));
}

TEST(PrefabMessagePipeSet, LookupsOfWhatIsNotThere) {
  PrefabMessagePipeSet set;
  set.LoadPipeIn("");
  set.LoadPipeOut("Out");
  struct Case {
    const char* name;
    MessagePipeId id;
    const char* want;  // null: no pipe
  };
  const Case kCases[] = {
      {"invalid", MessagePipeId::Invalid(), nullptr},
      {"past_in_list", MessagePipeId::Make(1, true), nullptr},
      {"past_out_list", MessagePipeId::Make(5, false), nullptr},
      {"empty_name", MessagePipeId::Make(0, true), ""},
      {"out", MessagePipeId::Make(0, false), "Out"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const char* got = set.GetPipeName(c.id);
    if (c.want == nullptr) {
      EXPECT_EQ(got, nullptr);
      EXPECT_EQ(set.GetPrefabMessagePipe(c.id), nullptr);
    } else {
      ASSERT_NE(got, nullptr);
      EXPECT_STREQ(got, c.want);
    }
  }
  EXPECT_FALSE(set.FindPipeId(Pipe("Missing")).IsValid());
  EXPECT_EQ(set.FindPrefabMessagePipe(Pipe("Missing")), nullptr);
  set.Clear();
  EXPECT_TRUE(set.Empty());
}

TEST(PrefabMessagePipeSet, A4097thPipeOfOneDirectionIsRefused) {
  PrefabMessagePipeSet set;
  for (int i = 0; i < 4096; ++i) ASSERT_TRUE(set.LoadPipeIn(("p" + std::to_string(i)).c_str()));
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    EXPECT_FALSE(set.LoadPipeIn("one_too_many"));
  }
  EXPECT_FALSE(set.FindPipeId(Pipe("one_too_many")).IsValid());
  EXPECT_EQ(set.FindPipeId(Pipe("p4095")), MessagePipeId::Make(4095, true));
  EXPECT_TRUE(set.LoadPipeOut("other_direction"));
}

TEST(DynamicMessagePipeSet, TransmittersFollowTheDeclarations) {
  PrefabMessagePipeSet declarations;
  declarations.LoadPipeIn("In0");
  declarations.LoadPipeIn("In1");
  declarations.LoadPipeOut("Out0");
  DynamicMessagePipeSet set;
  set.InitWithDynamicSource(&declarations);
  declarations.CreateMessagePipes(&set);
  EXPECT_EQ(set.GetPipeInCount(), 2u);
  EXPECT_EQ(set.GetPipeOutCount(), 1u);

  cbs::msg::MessageTransmitterPipe* in1 = set.GetMessagePipeTransmitter(Pipe("In1"));
  ASSERT_NE(in1, nullptr);
  EXPECT_EQ(set.GetMessagePipeTransmitter(MessagePipeId::Make(1, true)), in1);
  EXPECT_TRUE(set.IsPipeDefined(Pipe("Out0")));
  EXPECT_FALSE(set.IsPipeDefined(Pipe("Other")));
  EXPECT_STREQ(set.GetMessagePipeName(nullptr, in1), "In1");
  EXPECT_EQ(set.GetMessagePipeName(nullptr, nullptr), nullptr);

  // A declaration added after sizing has no transmitter yet: no read past the array.
  declarations.LoadPipeOut("Late");
  EXPECT_EQ(set.GetMessagePipeTransmitter(Pipe("Late")), nullptr);
  EXPECT_FALSE(set.IsPipeDefined(Pipe("Late")));

  // Shrinking keeps the first transmitters and frees the rest.
  declarations.UnloadPipeIn("In1");
  declarations.CreateMessagePipes(&set);
  EXPECT_EQ(set.GetPipeInCount(), 1u);
  EXPECT_EQ(set.GetPipeOutCount(), 2u);
  EXPECT_EQ(set.GetMessagePipeTransmitter(Pipe("In1")), nullptr);
  EXPECT_NE(set.GetMessagePipeTransmitter(Pipe("Late")), nullptr);
}

TEST(DynamicMessagePipeSet, WithoutDeclarationsNamesNothing) {
  DynamicMessagePipeSet set;
  EXPECT_EQ(set.GetMessagePipeTransmitter(Pipe("In0")), nullptr);
  EXPECT_FALSE(set.IsPipeDefined(Pipe("In0")));
  PrefabMessagePipeSet empty;
  empty.CreateMessagePipes(&set);
  empty.CreateMessagePipes(nullptr);
  EXPECT_EQ(set.GetPipeInCount(), 0u);
}

}  // namespace
