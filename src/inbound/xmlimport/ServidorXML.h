#pragma once
// What the import dialog and the workspace share about a received
// document: the document-manager server's XML store as they set it up (the
// six parameters in the order they are checked, the store's address and the
// client's request), the NF-e's layout version, its supplier and the
// inbound note already entered for its key.
#include <optional>
#include <string>

namespace net {
class TIdHTTP;
}

namespace xmlimport_detail {

struct ParametroServidorXML {
    const char* Campo;  // column of the parameters' query
    const char* Texto;  // what a missing one says
};
extern const ParametroServidorXML ParametrosServidorXML[6];

// "http://" + host + ":" + port; a trimmed host that already begins with
// "http" keeps its own scheme.
std::string EnderecoServidorXML(const std::string& Host, const std::string& Porta);

// Protocol 1.0, the three header lines and basic authentication; nothing of
// an earlier set-up is left in the request.
void PreparaClienteXML(net::TIdHTTP& Http, const std::string& Cnpj, const std::string& Grupo,
                       const std::string& Usuario, const std::string& Senha);

// The NF-e's layout version by a text search: "2.00" when that version
// occurs; otherwise "3.10", then "4.00" when it occurs (the later wins);
// `retorno` when neither does.
std::string VersaoNFe(const std::string& Texto, const std::string& retorno);

// Whether two tax numbers are one, by their digits: the company's CGC is
// stored punctuated, a document writes digits only.
bool MesmoCNPJ(const std::string& A, const std::string& B);

// Who pays for the document, by its tax number: an NF-e's ("NFe")
// recipient, a CT-e's ("CTe") service taker; empty when the text names none.
std::string CNPJTomador(const std::string& Xml, const std::string& Especie);
// The refusal of a document whose payer is not the company of tax number
// `Cgc` (a CT-e taken by its customer, say): only the taker owes the freight
// and takes its credit. Empty when it is the company; `Chave` empty names
// the key the document's protocol gives.
std::string RecusaDoTomador(const std::string& Xml, const std::string& Especie, const std::string& Cgc,
                            const std::string& Chave);

// The supplier whose entity has the tax number, as written in the
// document; none without a row.
std::optional<double> FornecedorDoEmitente(const std::string& Cnpj);

// What refuses a document whose key already has an inbound note: its
// number and entry date, then the key.
std::string TextoNotaJaCadastrada(const std::string& Documento, const std::string& DataEntrada,
                                  const std::string& Chave);
// Raises the refusal when the company already has an inbound note of the
// key that is not cancelled. Run inside a posting's transaction it also
// sees a note another station committed meanwhile.
void RecusaNotaJaCadastrada(double Empresa, const std::string& Chave);

}  // namespace xmlimport_detail
