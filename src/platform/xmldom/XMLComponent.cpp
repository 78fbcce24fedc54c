/*
 * Builds a document object from the lines and options on activation and stores it last, so a parse
 * that throws changes nothing; deactivating drops the reference.
 */
#include "xmldom/XMLComponent.h"

#include "xmldom/XMLDoc.h"

namespace xmldom {

TXMLDocumentComponent::TXMLDocumentComponent(rtl::TComponent* AOwner) : rtl::TComponent(AOwner) {}

void TXMLDocumentComponent::SetActive(bool value) {
    if (!value) {
        document_.reset();
        return;
    }
    if (document_) return;
    std::shared_ptr<TXMLDocument> doc = NewXMLDocumentObject();
    doc->SetOptions(Options);
    doc->SetParseOptions(ParseOptions);
    doc->SetXML(XML.Text());
    doc->SetActive(true);
    document_ = doc;
}

}  // namespace xmldom
