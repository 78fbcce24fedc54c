// Stored slips shown, printed or merged; the form's creation and the
// managed run's choice of origin and operation.
#include "Apoio.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "finance/slips/gbCob.h"
#include "rtl/StringList.h"
#include "vcl/ComCtrls.h"

namespace slipgen_test {
namespace {

using Impressao = Geracao;

TEST_F(Impressao, BoletoGuardadoDeUmTituloAbreOuImprime) {
    Banco(341);
    Titulo(9001, 341);
    TF_eDocImpressaoBoleto& f = Form();
    EXPECT_FALSE(f.ImprimeBoletoGerado(9001, true));
    EXPECT_TRUE(programas.empty());
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, BOLETO_IMPRESSO, "
         "DATA_CRIACAO) VALUES (9001, 'Tit9001.pdf', :B, SYSDATE)",
         {{"B", rtl::Variant(rtl::Bytes{'%', 'P', 'D', 'F'}), false}});
    EXPECT_TRUE(f.ImprimeBoletoGerado(9001, true));
    EXPECT_TRUE(f.ImprimeBoletoGerado(9001, false));
    ASSERT_EQ(programas.size(), 2u);
    EXPECT_EQ(programas[0].front(), "xdg-open");
    EXPECT_EQ(programas[1].front(), "lp");
    EXPECT_EQ(programas[1].back(), (Propria() / "Tit9001.pdf").string());
    EXPECT_FALSE(fs::exists(pasta / "Tit9001.pdf"));
}

TEST_F(Impressao, MesclaNaOrdemEVisualizaQuandoOUsuarioPedeV) {
    TF_eDocImpressaoBoleto& f = Form();
    rtl::TStringList lista;
    lista.Add(Pdf("a.pdf", "primeiro"));
    lista.Add(Pdf("b.pdf", "segundo"));
    struct Caso {
        const char* modo;
        int imprimir;
        const char* programa;
    } casos[] = {{nullptr, 1, "lp"}, {"V", 1, "xdg-open"}, {"v", 1, "lp"}, {nullptr, 0, "xdg-open"}};
    for (const Caso& c : casos) {
        Exec("DELETE FROM KORVA_RH.FUNCIONARIO");
        if (c.modo)
            Exec(std::string("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
                             "MODO_EMISSAO_DOCUMENTO_EDOC) VALUES (1, 'ADMIN', ' KORVA ', '") + c.modo + "')");
        f.Imprimir = c.imprimir;
        programas.clear();
        EXPECT_TRUE(f.ImprimeBoletosGerados(lista));
        ASSERT_EQ(programas.size(), 1u);
        EXPECT_EQ(programas[0].front(), c.programa) << (c.modo ? c.modo : "-") << c.imprimir;
        EXPECT_EQ(programas[0].back(), Mesclado().string());
    }
    EXPECT_EQ(fs::file_size(Mesclado()) > 0, true);
    EXPECT_FALSE(fs::exists(pasta / "Merge.pdf"));
    EXPECT_TRUE(erp.Ui().Texts().empty());
    // no viewer or spooler to start: the merged document reached nobody
    foundation_detail::IniciaPrograma() = [](const std::vector<std::string>&) { return false; };
    for (int imprimir : {0, 1}) {
        f.Imprimir = imprimir;
        EXPECT_FALSE(f.ImprimeBoletosGerados(lista)) << imprimir;
    }
}

TEST_F(Impressao, ListaVaziaAvisaUmaVezForaDaTelaDeTitulos) {
    TF_eDocImpressaoBoleto& f = Form();
    rtl::TStringList vazia;
    EXPECT_TRUE(f.ImprimeBoletosGerados(vazia));
    EXPECT_EQ(erp.Ui().Texts(), (std::vector<std::string>{"Nenhum Boleto a Ser Impresso!"}));
    f.ImpressaoBoletoPelaTelaTituloReceber = true;
    EXPECT_FALSE(f.ImprimeBoletosGerados(vazia));
    EXPECT_EQ(erp.Ui().Texts().size(), 1u);
    rtl::TStringList quebrado;
    quebrado.Add((pasta / "nao-existe.pdf").string());
    f.ImpressaoBoletoPelaTelaTituloReceber = false;
    EXPECT_FALSE(f.ImprimeBoletosGerados(quebrado));
    EXPECT_TRUE(programas.empty());
}

TEST_F(Impressao, CriacaoLeAConfiguracaoEGuardaOsDoisTextos) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_E', CALCULO_MULTA = NULL");
    U_EdocImpressaoBoleto::AvisoNotificacao = true;
    TF_eDocImpressaoBoleto& f = Form();
    EXPECT_FALSE(U_EdocImpressaoBoleto::AvisoNotificacao);
    EXPECT_EQ(f.Imprimir, 1);
    EXPECT_EQ(f.Metodo_Faturamento, "METODO_E");
    EXPECT_EQ(f.Calculo_Mora, "METODO_C");
    EXPECT_EQ(f.Calculo_Multa, "");
    EXPECT_NE(f.sql_boleto_laser.find("/*CRITERIO-00(I)*/"), std::string::npos);
    EXPECT_NE(f.sql_boleto_avulso.find("PARAMETROS_COBRANCA"), std::string::npos);
    EXPECT_EQ(f.Caption(), "Detalhe Nota Faturada");
    EXPECT_EQ(f.gbBoleto->LocalPagamento, "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    EXPECT_EQ(f.gbBoleto->EspecieDocumento, edRecibo);
    f.ObservacaoDiasProtesto = 1;
    f.FormShow(&f);
    EXPECT_EQ(f.ObservacaoDiasProtesto, 0);
    // a second use of the same form keeps what its caller set
    f.Empresa = 3;
    f.Faturamento = 1;
    f.SetEnviaBoletoApenasSeNaoExistir(1);
    f.Q_Duplicata->Open();
    f.Q_Duplicata->Close();
    EXPECT_EQ(f.Empresa, 3);
    EXPECT_EQ(f.EnviaBoletoApenasSeNaoExistir(), 1);
}

TEST_F(Impressao, OrigemEOperacaoDaGeracaoGerenciada) {
    using U_EdocImpressaoBoleto::EscolheGeracao;
    auto par = [](TOperacaoBoleto op) {
        auto e = EscolheGeracao(op);
        return e.Origem + e.Operacao;
    };
    EXPECT_EQ(par(opVisualizar), "AI");
    EXPECT_EQ(par(opEnviar), "AN");
    EXPECT_EQ(par(opReenviar), "AN");
    TF_eDoc* gerenciador = nullptr;
    gerenciador = new TF_eDoc(nullptr);
    F_eDoc = gerenciador;
    gerenciador->OnShow = nullptr;  // the screen as it stands, without its own opening
    gerenciador->SetVisible(true);
    gerenciador->TabSheetNFSe->PageControl()->SetActivePage(gerenciador->TabSheetNFSe);
    EXPECT_EQ(par(opVisualizar), "MI");
    EXPECT_EQ(par(opEnviar), "AN");
    EXPECT_EQ(Form().SqlBoletoDaTela(), Form().sql_boleto_avulso);
    gerenciador->SetVisible(false);
    EXPECT_EQ(par(opVisualizar), "AI");
    EXPECT_EQ(Form().SqlBoletoDaTela(), Form().sql_boleto_laser);
    gerenciador->Free();
    F_eDoc = nullptr;
    // the managed run is the generation run: nothing selected, it says so and stops
    EXPECT_THROW(Form().GerenciarGeracaoBoleto(opVisualizar, false, false, false), rtl::EAbort);
    EXPECT_EQ(erp.Ui().Texts().back(), "Não há boletos a serem impressos!");
}

}  // namespace
}  // namespace slipgen_test
