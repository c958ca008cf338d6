#include "rendercore/Renderer/CRenderer.h"

void CRenderer::AcquireOwnership(const char* /*requester*/) { m_Ownership.lock(); }

void CRenderer::ReleaseOwnership() { m_Ownership.unlock(); }
