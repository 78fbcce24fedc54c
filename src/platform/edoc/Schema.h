#pragma once
// The official XSD schemas seen as data: element declarations, their nesting,
// document order, choices, occurrences and enumerated values, read once per
// file. The converter places the TX2 fields by this model; validation of the
// finished documents goes through libxml2's own schema validator (Validate).
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Exception.h"

struct _xmlDoc;
struct _xmlNode;

namespace edoc {

// The schema folder is missing, a schema file cannot be read, or a document
// breaks its schema: the message names the file and, for a document, every
// element the validator refused.
using rtl::Exception;
RTL_EXCEPTION_CLASS(EEsquema, Exception);

namespace xsd {

struct Particle;

struct Attribute {
    std::string name;
    bool required = false;
    std::vector<std::string> enumeration;  // fixed values count as a one-value list
};

struct ComplexType {
    const Particle* content = nullptr;  // the top sequence or choice; null without child elements
    std::vector<Attribute> attributes;
    bool textContent = false;  // simple content (text beside the attributes)
};

struct Particle {
    enum class Kind : uint8_t { Element, Sequence, Choice, Any };
    Kind kind = Kind::Sequence;
    int minOccurs = 1;
    int maxOccurs = 1;  // -1: unbounded

    // Element particles.
    std::string name;
    std::string ns;
    const ComplexType* type = nullptr;  // null for a leaf (simple type)
    std::vector<std::string> enumeration;
    bool opaque = false;  // an element of another vocabulary (the signature)
    bool emptyAllowed = false;  // a leaf whose simple type takes the empty text
    int maxLength = 0;          // of a leaf's text, in characters; 0: none

    // Sequence and choice particles.
    std::vector<const Particle*> children;

    bool Repeatable() const { return maxOccurs != 1; }
    bool Leaf() const { return kind == Kind::Element && !type; }
};

class Schema {
public:
    // Reads file and every schema it includes (imports of other vocabularies
    // become opaque elements). EEsquema when a file is missing or unreadable.
    static std::unique_ptr<Schema> Load(const std::string& file);
    ~Schema();

    const std::string& File() const { return file_; }
    const std::string& TargetNamespace() const { return targetNs_; }
    // A global element declaration, null when the schema has none of that name.
    const Particle* Element(std::string_view name) const;

    // Puts the global element `root` of `modal` where the wildcard (xs:any)
    // of the element reached by `path` (names from `from`, separated by '/')
    // stands: the layouts whose modal part is a schema of its own.
    void Graft(const Particle* from, std::string_view path, std::unique_ptr<Schema> modal,
               std::string_view root);

private:
    Schema() = default;
    struct Builder;
    std::string file_;
    std::string targetNs_;
    std::deque<Particle> particles_;
    std::deque<ComplexType> types_;
    std::map<std::string, const Particle*, std::less<>> elements_;
    std::vector<std::unique_ptr<Schema>> grafted_;
};

}  // namespace xsd

// Validates doc against the schema file (parsed once per process, without
// network access); EEsquema listing the validator's complaints, each with the
// path of the element it names.
void Validate(_xmlDoc* doc, const std::string& xsdFile);
// Validates a copy of the element alone (the modal part of CT-e and MDF-e,
// which the tax services check against its own schema).
void ValidateElement(_xmlNode* element, const std::string& xsdFile);

}  // namespace edoc
