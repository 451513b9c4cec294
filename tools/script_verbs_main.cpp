// zanvik-script-verbs: prints the replay script's table of verbs, one JSON
// object a line, for the checks written in other languages than C++ (the
// page tests' reader of scripts).
#include "replay/JsonObject.h"
#include "replay/ScriptVerbs.h"

#include <cstdio>

int main()
{
    for (const ScriptVerb& verb : scriptVerbs()) {
        std::string forms;
        for (const std::string& form : verb.forms)
            forms += (forms.empty() ? "" : ",") + JsonObject::string(form);
        std::printf("{\"verb\":%s,\"forms\":[%s],\"needsScreen\":%s}\n",
                    JsonObject::string(verb.word).c_str(), forms.c_str(),
                    verb.needsScreen ? "true" : "false");
    }
    return 0;
}
