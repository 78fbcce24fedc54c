#include "freight/bills/detail/Telas.h"

#include "db/Query.h"
#include "freight/bills/detail/Consultas.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/StdCtrls.h"

namespace freight_detail {

db::TQuery* ConsultaEmpresas(rtl::TComponent* dono) {
    return Consulta(dono, "Q_Empresa",
                    {"select /*PRG# 14960*/ * from(", "select codigo_empresa,",
                     "'('||to_char(codigo_empresa,'09')||') '||razao_social razao_social,", "UF,", "cidade,",
                     "ramo_atividade", "from korva_fis.empresa",
                     "where KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1", ")order by razao_social"});
}

vcl::TDBLookupComboBox* CaixaEmpresa(rtl::TComponent* dono, vcl::TWinControl* painel, db::TDataSource* empresas) {
    vcl::Make<vcl::TLabel>(dono, painel, "Label_Empresa").Caption("Empresa").Bounds(8, 6, 60, 13);
    auto* caixa = vcl::Make<vcl::TDBLookupComboBox>(dono, painel, "DBLookupComboBox1").Bounds(8, 22, 330, 21).Get();
    caixa->SetListSource(empresas);
    caixa->KeyField = "CODIGO_EMPRESA";
    caixa->ListField = "RAZAO_SOCIAL";
    return caixa;
}

void Colunas(vcl::TDBGrid& grade, std::initializer_list<TColuna> colunas) {
    for (const auto& c : colunas) grade.Columns.Add(c.Campo, c.Titulo, c.Largura);
}

void DesenhaPorSituacao(vcl::TDBGrid& grade, const std::string& situacao, const char* inicial, const vcl::TRect& Rect,
                        int DataCol, vcl::TColumn* Column, vcl::TGridDrawState State) {
    if (State.Contains(vcl::gdSelected))
        grade.Canvas.Font.Color = vcl::clWhite;
    else
        grade.Canvas.Font.Color = situacao == inicial ? vcl::clBlue : situacao == "I" ? vcl::clBlack : vcl::clRed;
    grade.DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

}  // namespace freight_detail
