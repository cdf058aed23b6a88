/*
 * Opens the tool's link on the line that the SimLine base has already built for `stations`.
 */
#include "sim_context.h"

namespace qv::sim {

SimContext::SimContext(const std::string& settings, std::initializer_list<std::uint8_t> stations) : SimLine(stations)
{
    OpenSimulatedLink(ctx.link, settings);
}

}  // namespace qv::sim
