// Two fragments of the NF-e text of the native screen: the export fields of
// an item and the persons authorised to download the XML.
#include "db/Query.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "rtl/StringList.h"

void TF_eDoc_Nativo::adicionarExportacaoItemTX2(rtl::TStringList& lista, int id_item_nota) {
    Q_TagsNFeItemExportacao->Close();
    Q_TagsNFeItemExportacao->ParamByName("id_item_nota").SetAsInteger(id_item_nota);
    Q_TagsNFeItemExportacao->Open();
    if (!Q_TagsNFeItemExportacao->IsEmpty()) gerarTags(lista, *Q_TagsNFeItemExportacao);
    Q_TagsNFeItemExportacao->Close();
}

void TF_eDoc_Nativo::adicionarAutXMLTX2(rtl::TStringList& lista, int id_nota) {
    Q_TagsNFeAutorizaXML->Close();
    Q_TagsNFeAutorizaXML->ParamByName("id_nota").SetAsInteger(id_nota);
    Q_TagsNFeAutorizaXML->Open();
    EscreveGrupos(lista, *Q_TagsNFeAutorizaXML, "INCLUIRPARTE=AUTXML", "SALVARPARTE=AUTXML");
    Q_TagsNFeAutorizaXML->Close();
}
