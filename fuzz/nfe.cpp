// The XML layer and the NF-e 4.00 binding: each input is a document, loaded
// and then read through every accessor of the binding, depth first. Only
// the XML layer's own exceptions may come out.
#include "Fuzz.h"
#include "rtl/Exception.h"
#include "xmlbinding/nfe_v400/procNFe_v400.h"
#include "xmldom/XMLDoc.h"

namespace procNFe_v400 {
namespace {

// Reading an absent child may create it; the walk stops after this many
// nodes, so a document cannot make it unbounded.
int budget = 0;
void Text(const std::string& s) { budget -= int(s.size() / 64); }

#define WALK_DECL(P, Type, ...) void Walk(const std::shared_ptr<IXML##Type>& n);
NFE400_NODE_TYPES(WALK_DECL, NFE400_)
NFE400_LIST_TYPES(WALK_DECL, NFE400_)
NFE400_TEXT_LIST_TYPES(WALK_DECL, NFE400_)
NFE400_ELEMENT_LIST_TYPES(WALK_DECL, NFE400_)

#define READ_TEXT(Name, Xml) Text(n->Get_##Name());
#define READ_NODE(Name, Xml, Type, ...) \
    if (auto c = n->Get_##Name()) Walk(c);
#define READ_NITEM(Name, Xml, ItemType) \
    for (int i = 0; i < n->Count() && budget > 0; ++i) Walk(n->Get_##Name(i));
#define READ_TITEM(Name, Xml) \
    for (int i = 0; i < n->Count() && budget > 0; ++i) Text(n->Get_##Name(i));

#define WALK_NODE(P, Type)                                                                         \
    void Walk(const std::shared_ptr<IXML##Type>& n) {                                              \
        if (!n || --budget <= 0) return;                                                           \
        P##ROWS_##Type(READ_TEXT, READ_TEXT, READ_NODE, READ_NODE, READ_NODE, READ_NITEM, READ_TITEM) \
    }
#define WALK_LIST(P, ListType, ItemType)                                      \
    void Walk(const std::shared_ptr<IXML##ListType>& n) {                     \
        if (!n || --budget <= 0) return;                                      \
        for (int i = 0; i < n->Count() && budget > 0; ++i) Walk(n->Get_Item(i)); \
    }
#define WALK_TEXT_LIST(P, ListType)                                           \
    void Walk(const std::shared_ptr<IXML##ListType>& n) {                     \
        if (!n || --budget <= 0) return;                                      \
        for (int i = 0; i < n->Count() && budget > 0; ++i) Text(n->Get_Item(i)); \
    }
NFE400_NODE_TYPES(WALK_NODE, NFE400_)
NFE400_ELEMENT_LIST_TYPES(WALK_NODE, NFE400_)
NFE400_LIST_TYPES(WALK_LIST, NFE400_)
NFE400_TEXT_LIST_TYPES(WALK_TEXT_LIST, NFE400_)

}  // namespace
}  // namespace procNFe_v400

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string xml = fuzz::Input(data, size).Rest();
    try {
        auto doc = xmldom::LoadXMLData(xml);
        procNFe_v400::budget = 20000;
        procNFe_v400::Walk(procNFe_v400::GetnfeProc(doc));
        doc->XML();
    } catch (const rtl::Exception&) {
    }
    return 0;
}
