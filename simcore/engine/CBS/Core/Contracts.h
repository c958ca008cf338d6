#pragma once
// Empty tag types that name which caller a component hook is meant for; they keep the
// lifecycle hooks from being called by accident from unrelated code.
namespace cbs::contracts {

struct ApiComponentOnConstructObject {};
struct ApiComponentOnPreCreate {};
struct ApiComponentOnResolveHierarchy {};
struct ApiComponentOnCreate {};
struct ApiComponentOnPostCreate {};
struct ApiComponentOnDestroy {};
struct ApiComponentOnRelease {};
struct ApiComponentOnEntityChanged {};
struct ApiComponentOnActivate {};
struct ApiComponentOnDeactivate {};
struct ApiClearFlagsForPool {};
struct ApiUnregisterFromSpawnRegistry {};
struct ApiInvalidatePointer {};
struct ApiMakeFullyInitializedComponent {};
struct ApiGatherComponents {};
struct ApiFindComponent {};
struct ApiFindComponentExact {};

}  // namespace cbs::contracts
