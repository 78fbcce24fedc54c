// The import tab's result log and the workspace's own connection to the
// document-manager server's XML store.
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "inbound/xmlimport/ServidorXML.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "net/IdHTTP.h"
#include "rtl/Exception.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"

void TF_Nota_Entrada_Novo::adicionaResultado(const std::string& texto, vcl::TColor cor, vcl::TFontStyles estilo) {
    redtResultado->SelAttributes.Color = cor;
    redtResultado->SelAttributes.Style = estilo;
    redtResultado->AppendLine(texto);
    // Each line shows at once while a long action runs.
    vcl::Application->ProcessMessages();
}

void TF_Nota_Entrada_Novo::configuraServidorXML() {
    Q_ParametrosEDoc->Close();
    Q_ParametrosEDoc->Open();
    db::TQuery& p = *Q_ParametrosEDoc;
    bool completo = !p.IsEmpty();
    for (const auto& par : xmlimport_detail::ParametrosServidorXML)
        if (p.IsEmpty() || p.FieldByName(par.Campo).IsNull()) {
            adicionaResultado(par.Texto, vcl::TColor(0x0000FF), {});
            completo = false;
        }
    const std::string cnpj = p.IsEmpty() ? std::string() : p.FieldByName("cnpj").AsString();
    e_delimitador = p.IsEmpty() ? std::string() : p.FieldByName("edoc_delimitador").AsString();
    if (e_delimitador.empty()) e_delimitador = "|";
    if (!completo) throw rtl::Exception("Atenção! Host não configurado para CNPJ " + cnpj);
    ServerURL = xmlimport_detail::EnderecoServidorXML(p.FieldByName("xml_host").AsString(),
                                                      p.FieldByName("xml_porta").AsString());
    xmlimport_detail::PreparaClienteXML(*IdHTTP1, cnpj, p.FieldByName("xml_grupo").AsString(),
                                        p.FieldByName("xml_usuario").AsString(), p.FieldByName("xml_senha").AsString());
    adicionaResultado("Conectado no e-Doc (" + ServerURL + "). CNPJ: " + cnpj, vcl::clBlack, {});
}
