#include "fiscal/U_Inutilizacao_Comum.h"

#include <algorithm>
#include <vector>

#include "db/DataSource.h"
#include "fiscal/U_eDoc_Comum.h"
#include "foundation/C_DetailGrid5.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/GridCommon.h"
#include "vcl/StdCtrls.h"

namespace U_Inutilizacao_Comum {

void PreparaDialogo(TF_DetailGrid5& dialogo, const std::string& titulo, int altura) {
    dialogo.SetCaption(titulo);
    dialogo.Position = vcl::poScreenCenter;
    dialogo.ClientWidth = 760;
    dialogo.ClientHeight = altura;
    dialogo.B_Novo->SetVisible(false);
    dialogo.B_Grava->SetCaption("&Inutilizar");
    dialogo.B_Grava->Hint = "Inutiliza faixa de numeração";
}

vcl::TDBEdit* Campo(TF_DetailGrid5& dialogo, db::TDataSource* entrada, const char* nome, const char* titulo,
                    const char* coluna, int esquerda, int topo, int largura) {
    vcl::Make<vcl::TLabel>(&dialogo, &dialogo, std::string("lbl") + nome).Caption(titulo).Pos(esquerda, topo - 16);
    auto* e = vcl::Make<vcl::TDBEdit>(&dialogo, &dialogo, nome).Bounds(esquerda, topo, largura, 21).Get();
    e->SetDataSource(entrada);
    e->SetDataField(coluna);
    return e;
}

vcl::TDBGrid* Lista(TF_DetailGrid5& dialogo, db::TDataSource* lista, int topo, int altura,
                    std::initializer_list<std::pair<const char*, const char*>> extras) {
    auto* grade = vcl::Make<vcl::TDBGrid>(&dialogo, &dialogo, "DBGridInutilizacoes").Bounds(8, topo, 744, altura).Get();
    grade->SetDataSource(lista);
    grade->ReadOnly = true;
    // Each column as wide as its longest value, the reason taking the room
    // the others leave: a date with its time and a 15-digit protocol whole.
    struct Coluna {
        const char* campo;
        const char* titulo;
        std::string maior;  // the longest text the column shows
    };
    const std::string data = rtl::FormatDateTime("c", rtl::EncodeDateTime(2000, 12, 30, 23, 59, 59, 0));
    std::vector<Coluna> colunas{{"SERIE", "Série", "999"},
                                {"NUMERO_INICIAL", "Faixa Inicial", "999999999"},
                                {"NUMERO_FINAL", "Faixa Final", "999999999"},
                                {"MOTIVO_FORMATADO", "Motivo", ""},
                                {"DATA_CRIACAO", "Data", data},
                                {"NUMERO_PROTOCOLO", "Protocolo", "999999999999999"},
                                {"USUARIO_CRIACAO", "Usuário", "USUARIO_KORVA"}};
    for (const auto& [c, t] : extras) colunas.push_back({c, t, "9"});
    vcl::TColumn* motivo = nullptr;
    for (const Coluna& c : colunas) {
        vcl::TColumn* col = grade->Columns.Add();
        col->FieldName = c.campo;
        col->Title.SetCaption(c.titulo);
        if (c.maior.empty()) {
            motivo = col;
            continue;
        }
        col->Width = vcl::GridBestFitWidth(grade, c.titulo, {c.maior});
    }
    motivo->Width = vcl::RemainingColumnWidth(*motivo);
    return grade;
}

void RecusaResposta(const std::string& resposta) {
    std::string resto = resposta;
    U_eDoc_Comum::ApagaAte(resto, ',');
    U_eDoc_Comum::ApagaAte(resto, ',');
    throw rtl::Exception(resto);
}

}  // namespace U_Inutilizacao_Comum
