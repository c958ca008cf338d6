// The renderer's globals that simcore reaches by name.
class CRenderer;

// Set by r_Initialize, cleared by r_Shutdown; null until the renderer starts.
CRenderer* g_pRenderer = nullptr;
