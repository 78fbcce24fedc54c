// The carrier's e-mail on the native screen: each listed invoice of the
// selection goes with its XML and its DANFE, exported by the component.
#include "db/Fields.h"
#include "db/Query.h"
#include "edoc/Components.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "rtl/Files.h"

void TF_eDoc_Nativo::anexarNotaTransportadora(double id_notificacao, db::TQuery& nota) {
    const std::string chave = nota.FieldByName("CHAVE_ACESSO").AsString();
    const std::string xml = nota.FieldByName("ARQUIVO_NFE").AsString();
    const std::string pasta = GetNomeDiretorioTemp();
    rtl::WriteFileText(pasta + chave + ".xml", xml);
    if (Caminho_RTM.empty()) Caminho_RTM = spdNFe->DiretorioTemplates + "Danfe\\retrato.rtm";
    spdNFe->ExportarDanfe("1", xml, Caminho_RTM, 1, pasta + chave + ".pdf");
    for (const char* extensao : {".xml", ".pdf"}) {
        auto anexo = NovaConsulta({"INSERT INTO KORVA.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)",
                                   "VALUES (KORVA.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID_NOTIFICACAO, :ANEXO, :NOME_ARQUIVO)"});
        const std::string conteudo = rtl::ReadFileText(pasta + chave + extensao);
        anexo->ParamByName("ID_NOTIFICACAO").SetAsFloat(id_notificacao);
        anexo->ParamByName("ANEXO").SetAsBlob(rtl::Bytes(conteudo.begin(), conteudo.end()));
        anexo->ParamByName("NOME_ARQUIVO").SetAsString(chave + extensao);
        anexo->ExecSQL();
    }
}
