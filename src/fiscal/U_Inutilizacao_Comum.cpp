#include "fiscal/U_Inutilizacao_Comum.h"

#include "db/DataSource.h"
#include "fiscal/U_eDoc_Comum.h"
#include "foundation/C_DetailGrid5.h"
#include "rtl/Exception.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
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
    auto coluna = [grade](const char* campo, const char* titulo) {
        vcl::TColumn* col = grade->Columns.Add();
        col->FieldName = campo;
        col->Title.SetCaption(titulo);
    };
    for (const auto& [c, t] : {std::pair<const char*, const char*>{"SERIE", "Série"},
                               {"NUMERO_INICIAL", "Faixa Inicial"},
                               {"NUMERO_FINAL", "Faixa Final"},
                               {"MOTIVO_FORMATADO", "Motivo"},
                               {"DATA_CRIACAO", "Data"},
                               {"NUMERO_PROTOCOLO", "Protocolo"},
                               {"USUARIO_CRIACAO", "Usuário"}})
        coluna(c, t);
    for (const auto& [c, t] : extras) coluna(c, t);
    return grade;
}

void RecusaResposta(const std::string& resposta) {
    std::string resto = resposta;
    U_eDoc_Comum::ApagaAte(resto, ',');
    U_eDoc_Comum::ApagaAte(resto, ',');
    throw rtl::Exception(resto);
}

}  // namespace U_Inutilizacao_Comum
