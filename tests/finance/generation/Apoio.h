#pragma once
// The fixture of the slip-generation tests: one company with its banks,
// accounts, species and customers, titles added per test, and the form.
#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "db/Query.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "foundation/detail/Programas.h"
#include "rtl/Files.h"
#include "support/ErpFixture.h"
#include "support/TmpdirDoTeste.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"

namespace slipgen_test {

namespace fs = std::filesystem;

class Geracao : public testsupport::ErpTest {
protected:
    void SetUp() override {
        pasta = fs::temp_directory_path() / ("fat-slipgen-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(pasta);
        fs::create_directories(pasta);
        tmpdir.Aponta(pasta.string());
        foundation_detail::IniciaPrograma() = [this](const std::vector<std::string>& a) {
            programas.push_back(a);
            return true;
        };
        Exec("BEGIN KORVA.SET_NLS_PARAMETERS; END;");
        erp.Script(R"(
INSERT INTO KORVA.CONFIG_KORVA (CALCULO_FATURAMENTO, CALCULO_MORA, CALCULO_MULTA) VALUES (NULL, 'METODO_C', 'METODO_A');
INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (1, 'CAMPINAS', 'SP');
INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('13010-000', 1);
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, CEP, CIDADE, ENDERECO, NUMERO, BAIRRO, FONE,
  INSCRICAO_ESTADUAL, EMAIL_FINANCEIRO) VALUES (1, 'FRIGORIFICO BOI GORDO LTDA', '60.701.190/0001-04', 'SP', '13010-000',
  'CAMPINAS', 'ROD. DOS BANDEIRANTES', '100', 'DISTRITO INDUSTRIAL', '(19) 3232-0000', '244.123.456.789',
  'financeiro@boigordo.com.br');
INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, DESCONTO_ABATIMENTO_BOLETO) VALUES (1, 1);
INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_COMPROVANTE_ENTREGA, CAMINHO_IMAGENS_COBREBEMX) VALUES (1, 1, 'C:\CobreBemX\Imagens');
INSERT INTO KORVA_FIN.CARTEIRA (CODIGO_CARTEIRA, CARTEIRA_IMPRESSAO, ESPECIE_BOLETO, DIAS_PROTESTO, TIPO_COBRANCA) VALUES ('109', '109', 'DM', 5, 0);
INSERT INTO KORVA_FIN.CARTEIRA (CODIGO_CARTEIRA, CARTEIRA_IMPRESSAO, ESPECIE_BOLETO, DIAS_PROTESTO, TIPO_COBRANCA) VALUES ('SR', NULL, 'DMI', NULL, 0);
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_CARTEIRA, MULTA, PERCENTUAL_MORA_DIARIA)
  VALUES (1, 'BOLETO', 'CO', '109', 2, 3);
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_CARTEIRA, COBRANCA_REGISTRADA)
  VALUES (2, 'BOLETO SEM REGISTRO', 'CO', 'SR', 0);
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (3, 'CARTEIRA', 'CA');
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, CGC, TIPO_PESSOA, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE,
  INSCRICAO_ESTADUAL, ID_ENTIDADE) VALUES (101, 'ACOUGUE BOA CARNE LTDA', 'SP', '11.222.333/0001-81', 'J',
  'RUA DAS PALMEIRAS', '120', 'CENTRO', '13010-000', 'CAMPINAS', '111.222.333.444', 101);
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (101, 'ACOUGUE BOA CARNE LTDA', 1);
)");
    }
    void TearDown() override {
        if (form) form->Free();
        foundation_detail::IniciaPrograma() = nullptr;
        tmpdir.Restaura();
        fs::remove_all(pasta);
        ErpTest::TearDown();
    }

    // Back to the fixture's rows alone, for the next case of a table.
    void Recomeca() {
        if (form) form->Free();
        form = nullptr;
        for (const char* t : {"KORVA_FIN.BANCO", "KORVA_FIN.AGENCIA", "KORVA_FIN.CONTA_CORRENTE", "KORVA_FIN.TITULO_RECEBER",
                              "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", "KORVA_MAT.NOTA_SAIDA",
                              "KORVA_FIN.PARAMETROS_COBRANCA", "KORVA_FIN.TITULO_RECEBER_BOLETO", "KORVA.CLAUSULA_IN"})
            Exec(std::string("DELETE FROM ") + t);
        Exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = NULL");
    }

    // A bank with its default account (key = bank * 10) at an agency.
    void Banco(int banco, const std::string& extraBanco = "", const std::string& extraConta = "") {
        const std::string b = std::to_string(banco), c = std::to_string(banco * 10);
        Exec("INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO, POSTO_AGENCIA) "
             "VALUES (" + c + ", " + b + ", '1234', '5', '02')");
        Exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO, "
             "SEQUENCIAL_AGENCIA, CODIGO_EMPRESA, CODIGO_CEDENTE, DIGITO_CEDENTE, NOME, CODIGO_EMPRESA_BANCO) VALUES (" +
             c + ", '67890', '1', " + c + ", 1, '123456', '7', 'CONTA " + b + "', '999')");
        Exec("INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, NUMERO_BOLETO) VALUES (" + b +
             ", 'BANCO " + b + "', " + c + ", 100)");
        if (!extraBanco.empty()) Exec("UPDATE KORVA_FIN.BANCO SET " + extraBanco + " WHERE CODIGO_BANCO = " + b);
        if (!extraConta.empty())
            Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET " + extraConta + " WHERE SEQUENCIAL_CONTA_CORRENTE = " + c);
    }
    // An open title of customer 101, company 1, due 2026-03-10, of value 1000.
    void Titulo(int seq, int banco, const std::string& extra = "") {
        const std::string s = std::to_string(seq);
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
             "NUMERO_TITULO, PARCELA, CODIGO_BANCO, ID_ESPECIE_COBRANCA, CODIGO_CLIENTE, DATA_EMISSAO, DATA_VENCIMENTO, "
             "VALOR, DESCONTO, MULTA, MORA_DIARIA, CODIGO_REPRESENTANTE) VALUES (" + s + ", 1, 1, 'T" + s + "', 1, " +
             std::to_string(banco) +
             ", 1, 101, TO_DATE('01/03/2026','DD/MM/YYYY'), TO_DATE('10/03/2026','DD/MM/YYYY'), 1000, 1, 2, 1.5, 201)");
        if (!extra.empty()) Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET " + extra + " WHERE SEQUENCIAL_TITULO_RECEBER = " + s);
    }
    // An invoice tied to the title by a relation row.
    void Nota(int seqNota, int numero, int titulo, double total = 1000) {
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, VALOR_TOTAL, "
             "SEQUENCIAL_PEDIDO) VALUES (" + std::to_string(seqNota) + ", 1, " + std::to_string(numero) + ", " +
             std::to_string(total) + ", " + std::to_string(seqNota + 1) + ")");
        Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
             "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (" + std::to_string(titulo) + ", " +
             std::to_string(titulo) + ", " + std::to_string(seqNota) + ")");
    }

    TF_eDocImpressaoBoleto& Form() {
        if (!form) vcl::CreateForm<TF_eDocImpressaoBoleto>(nullptr, form);
        return *form;
    }
    // The title slip query over the titles (key 10) or invoices (key 9).
    db::TQuery& Abre(const std::vector<int>& chaves, bool porNota = false, int opcao = 0, double dataBase = 0,
                     bool avulso = false) {
        TF_eDocImpressaoBoleto& f = Form();
        const int chave = porNota ? 9 : 10;
        Exec("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = " + std::to_string(chave));
        for (int c : chaves)
            Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (" + std::to_string(chave) + ", " +
                 std::to_string(c) + ")");
        db::TQuery& q = *f.Q_Impressao_Boleto_Laser;
        q.Close();
        q.SQL().SetText(avulso ? f.sql_boleto_avulso : f.sql_boleto_laser);
        f.SelecionaCriterio(porNota, porNota ? " ORDER BY t.nota_saida, t.sequencial_titulo_receber "
                                             : " ORDER BY t.sequencial_titulo_receber ");
        q.ParamByName("DATA_BASE").SetAsDateTime(dataBase ? dataBase : double(testsupport::FixedNow()));
        q.ParamByName("OPCAO_VALOR").SetAsInteger(opcao);
        q.Open();
        q.First();
        return q;
    }
    // The supporting queries as a run opens them for the current title.
    void Prepara(double empresa = 1) {
        TF_eDocImpressaoBoleto& f = Form();
        db::TQuery& row = *f.Q_Impressao_Boleto_Laser;
        f.Q_ParametrosFinanceiro->Close();
        f.Q_ParametrosFinanceiro->ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
        f.Q_ParametrosFinanceiro->Open();
        f.Q_Parametros->Close();
        f.Q_Parametros->ParamByName("codigo_empresa").SetAsFloat(empresa);
        f.Q_Parametros->Open();
        f.Q_DadosCedente->Close();
        f.Q_DadosCedente->ParamByName("EMPRESA").SetAsFloat(empresa);
        f.Q_DadosCedente->Open();
        f.Seq_Titulo = row.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat();
        f.Codigo_Banco = row.FieldByName("CODIGO_BANCO").AsFloat();
        f.Banco_Correspondente = row.FieldByName("BANCO_CORRESPONDENTE").AsVariant();
        f.conta_correspondente = row.FieldByName("SEQ_CONTA_CORRESPONDENTE").AsVariant();
        f.Q_AgenciaBoleto->Close();
        f.Q_AgenciaBoleto->ParamByName("SEQUENCIAL_CONTA_CORRENTE").SetAsVariant(
            row.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").AsVariant());
        f.Q_AgenciaBoleto->ParamByName("SEQ_CONTA_CORRESPONDENTE").SetAsVariant(f.conta_correspondente);
        f.Q_AgenciaBoleto->Open();
        f.NumeroBoletoTitulo = "12345678";
    }
    // A one-page PDF with a box as wide as the text is long.
    std::string Pdf(const std::string& nome, const std::string& texto) {
        const std::string caminho = (pasta / nome).string();
        cairo_surface_t* s = cairo_pdf_surface_create(caminho.c_str(), 200, 100);
        cairo_t* cr = cairo_create(s);
        cairo_rectangle(cr, 10, 10, 10.0 * double(texto.size()), 20);
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(s);
        return caminho;
    }

    // This process's own folder inside the test's temporary folder: where
    // the stored slips are written for the viewer and the print system.
    fs::path Propria() const {
        const fs::path p = rtl::ExcludeTrailingPathDelimiter(rtl::PrivateTempDir());
        EXPECT_EQ(p.parent_path(), pasta);
        return p;
    }
    // The merge's fixed name, in this process's own folder inside the test's
    // temporary folder; never in the shared one.
    fs::path Mesclado() const {
        const fs::path m = fs::path(rtl::PrivateTempDir()) / "Merge.pdf";
        EXPECT_EQ(m.parent_path().parent_path(), pasta);
        return m;
    }

    fs::path pasta;
    testsupport::TmpdirDoTeste tmpdir;
    TF_eDocImpressaoBoleto* form = nullptr;
    std::vector<std::vector<std::string>> programas;
};

}  // namespace slipgen_test
