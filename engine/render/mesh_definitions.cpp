/*
 * Owns the single mesh registry, constructed on the first call.
 */
#include "engine/render/mesh_definitions.h"

namespace nw {

NamedRegistry<MeshDefinition>& MeshDefinitions() {
    static NamedRegistry<MeshDefinition> meshes;
    return meshes;
}

}  // namespace nw
