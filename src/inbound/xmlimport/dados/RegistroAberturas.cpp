// The XML import dialog, which the inbound workspace creates, and its
// moverXML, which the older mapping screen's posting calls.
#include "foundation/Aberturas.h"
#include "foundation/aberturas/Entrada.h"
#include "inbound/xmlimport/dados/U_Dados_XML_Novo.h"
#include "rtl/Variant.h"
#include "vcl/Forms.h"

FAT_REGISTRO_ABERTURAS(inbound_xmldados) {
    Aberturas::Registra<Aberturas::TF_Dados_XML_Novo>([](rtl::TComponent* AOwner) -> vcl::TForm* {
        return vcl::CreateForm<TF_Dados_XML_Novo>(AOwner, F_Dados_XML_Novo);
    });
    Aberturas::Registra<Aberturas::ImportaXML>([](double CodigoEmpresa) {
        if (F_Dados_XML_Novo) F_Dados_XML_Novo->ImportaXML(F_Dados_XML_Novo, rtl::Variant(CodigoEmpresa));
    });
    Aberturas::Registra<Aberturas::moverXML>([] {
        if (F_Dados_XML_Novo) F_Dados_XML_Novo->moverXML();
    });
}
