#include "finance/banks/U_Rel_DivergenciaHomologacao.h"

#include <memory>

#include "db/DataSource.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/U_Preview.h"
#include "report/Pipeline.h"
#include "report/Roles.h"
#include "vcl/Builder.h"

using vcl::Make;

TF_Rel_DivergenciaHomologacao* F_Rel_DivergenciaHomologacao = nullptr;

using rpt::NovoElemento;

TF_Rel_DivergenciaHomologacao::TF_Rel_DivergenciaHomologacao(rtl::TComponent* AOwner) : TFilter(AOwner) {
    SetName("F_Rel_DivergenciaHomologacao");
    Q_DivergenciaHomologacaoBoleto = Make<db::TQuery>(this, "Q_DivergenciaHomologacaoBoleto");
    Q_DivergenciaHomologacaoBoleto->SetDatabaseName("Data_Base");
    for (const char* l :
         {"SELECT D.ID_ESPECIE_COBRANCA || ' - ' || EC.DESCRICAO ESPECIE_COBRANCA_DESCRICAO,",
          "       '(' || LPAD(EMP.CODIGO_EMPRESA, 2, '0') || ')' || EMP.RAZAO_SOCIAL RAZAO_SOCIAL,",
          "       B.CODIGO_BANCO || ' - ' || B.NOME BANCO_DESCRICAO,",
          "       AG.CODIGO_AGENCIA || ' - ' || AG.NOME AGENCIA_DESCRICAO,",
          "       CC.NUMERO_CONTA || '-' || CC.DIGITO || ' - ' || CC.NOME CONTA_DESCRICAO,",
          "       D.SEQUENCIAL_CONTA_CORRENTE, D.SEQUENCIAL_TITULO_RECEBER, D.CAMPO_ALTERADO, D.VALOR_ANTIGO, D.VALOR_NOVO",
          "  FROM KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO D",
          "  JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = D.SEQUENCIAL_CONTA_CORRENTE",
          "  JOIN KORVA_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER",
          "  JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = TR.CODIGO_EMPRESA",
          "  JOIN KORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = D.ID_ESPECIE_COBRANCA",
          "  JOIN KORVA_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA",
          "  JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = AG.CODIGO_BANCO",
          " ORDER BY D.CAMPO_ALTERADO"})
        Q_DivergenciaHomologacaoBoleto->SQL().Add(l);
    DS_DivergenciaHomologacaoBoleto = Make<db::TDataSource>(this, "DS_DivergenciaHomologacaoBoleto");
    DS_DivergenciaHomologacaoBoleto->SetDataSet(Q_DivergenciaHomologacaoBoleto);
    ppDB_DivergenciaHomologacao = Make<rpt::TppBDEPipeline>(this, "ppDB_DivergenciaHomologacao");
    ppDB_DivergenciaHomologacao->SetDataSource(DS_DivergenciaHomologacaoBoleto);

    auto& r = *(ppR_DivergenciaHomologacao = Make<rpt::TppReport>(this, "ppR_DivergenciaHomologacao"));
    r.DataPipeline = ppDB_DivergenciaHomologacao;
    r.Page.PaperWidth = rpt::MmToUnits(215.9);  // Letter
    r.Page.PaperHeight = rpt::MmToUnits(279.4);
    r.Page.SetMargins(rpt::MmToUnits(6.35));
    const double largura = r.Page.PrintableWidth();

    auto* cabecalho = new rpt::TppHeaderBand(this, &r);
    cabecalho->Height = 150;
    ppImageLogo = new rpt::TppImage(this);
    ppImageLogo->SetBand(cabecalho);
    ppImageLogo->Width = 110;
    ppImageLogo->Height = 60;
    ppImageLogo->Stretch = true;
    ppImageLogo->MaintainAspectRatio = true;
    ppLabelTitulo = NovoElemento<rpt::TppLabel>(this, cabecalho, 120, 0, largura - 120, 12, true);
    const struct {
        const char* Rotulo;
        const char* Campo;
    } dados[] = {{"Empresa:", "RAZAO_SOCIAL"},
                 {"Banco:", "BANCO_DESCRICAO"},
                 {"Agência:", "AGENCIA_DESCRICAO"},
                 {"Conta Corrente:", "CONTA_DESCRICAO"},
                 {"Espécie Cobrança:", "ESPECIE_COBRANCA_DESCRICAO"}};
    double y = 24;
    for (const auto& d : dados) {
        NovoElemento<rpt::TppLabel>(this, cabecalho, 120, y, 115, 8, true)->SetCaption(d.Rotulo);
        NovoElemento<rpt::TppDBText>(this, cabecalho, 240, y, largura - 240)->Data.DataField = d.Campo;
        y += 16;
    }
    const double colunas[] = {0, largura * 0.3, largura * 0.65};
    const char* titulos[] = {"Campo Alterado", "Valor Antigo", "Valor Novo"};
    for (int i = 0; i < 3; ++i)
        NovoElemento<rpt::TppLabel>(this, cabecalho, colunas[i], 130, largura * 0.33, 8, true)->SetCaption(titulos[i]);

    auto* detalhe = new rpt::TppDetailBand(this, &r);
    detalhe->Height = 16;
    NovoElemento<rpt::TppDBText>(this, detalhe, colunas[0], 0, colunas[1] - 5)->Data.DataField = "CAMPO_ALTERADO";
    NovoElemento<rpt::TppDBMemo>(this, detalhe, colunas[1], 0, colunas[2] - colunas[1] - 5)->Data.DataField = "VALOR_ANTIGO";
    NovoElemento<rpt::TppDBMemo>(this, detalhe, colunas[2], 0, largura - colunas[2])->Data.DataField = "VALOR_NOVO";

    auto* rodape = new rpt::TppFooterBand(this, &r);
    rodape->Height = 20;
    NovoElemento<rpt::TppLabel>(this, rodape, 0, 4, 120, 7)->SetCaption("QUIVELOR Software");
    NovoElemento<rpt::TppLabel>(this, rodape, 130, 4, 45, 7)->SetCaption("Usuário:");
    ppLabelUsuario = NovoElemento<rpt::TppLabel>(this, rodape, 175, 4, 120, 7);
    auto* emissao = NovoElemento<rpt::TppSystemVariable>(this, rodape, 300, 4, 180, 7);
    emissao->VarType = rpt::svPrintDateTime;
    emissao->DisplayFormat = "dd/mm/yyyy h:nn";
    emissao->Text = "Emissão: ";
    auto* pagina = NovoElemento<rpt::TppSystemVariable>(this, rodape, largura - 120, 4, 120, 7);
    pagina->VarType = rpt::svPageNoDesc;

    r.BeforePrint = rtl::Bind(this, &TF_Rel_DivergenciaHomologacao::ppR_DivergenciaHomologacaoBeforePrint);
    ClearOnFree(F_Rel_DivergenciaHomologacao);
}

void TF_Rel_DivergenciaHomologacao::ppR_DivergenciaHomologacaoBeforePrint(rtl::TObject*) {
    if (LogoCarregado || !ppImageLogo->Visible) return;
    LogoCarregado = true;
    try {
        if (auto logo = U_KORVA::RetornaLogotipo()) ppImageLogo->Picture = *logo;
    } catch (...) {
        ppImageLogo->Picture.Clear();  // printed without the logo
    }
}

void TF_Rel_DivergenciaHomologacao::Pr_ImprimeDivergenciaHomologacao() {
    Q_DivergenciaHomologacaoBoleto->Close();
    Q_DivergenciaHomologacaoBoleto->Open();
    ppLabelUsuario->SetCaption(U_KORVA::RetornaUsuario());
    ppLabelTitulo->SetCaption("Divergências Homologação Boleto");
    ppR_DivergenciaHomologacao->DeviceType = "Screen";
    auto* preview = new TF_Preview(this);
    try {
        preview->Execute(ppR_DivergenciaHomologacao);
    } catch (...) {
        preview->Release();
        Q_DivergenciaHomologacaoBoleto->Close();
        throw;
    }
    preview->Release();
    Q_DivergenciaHomologacaoBoleto->Close();
}
