#include "simcore/engine/Rtti/CSharedRTTIObject.h"

CSharedRTTIObject::~CSharedRTTIObject() { ISharedObject_RemoveAll(); }
