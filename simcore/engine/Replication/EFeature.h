#pragma once
// Replication::EFeature: which replication feature a prepare/resolve hook runs for.
namespace Replication {

enum EFeature : int {
  FEATURE_REPLICATION = 0,  // the state sent to and received from peers
  FEATURE_PERSISTENCE = 1,  // the state kept in the level's persistence repository
};

}  // namespace Replication
