// The NF-e text generator over seeded billing invoices: the batch file read
// back record by record, homologation numbers, stored copies, the notes the
// query leaves out, the web emitter's conference and page, and the dialog
// that lists the missing notes.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "billing/U_NFe.h"
#include "billing/U_NFe_Msg.h"
#include "billing/U_nota_faturada_Impressao.h"
#include "edoc/AccessKey.h"
#include "fiscal/U_eDocContingenciaEPEC.h"
#include "foundation/U_KORVA.h"
#include "foundation/U_Preview.h"
#include "foundation/detail/Programas.h"
#include "report/Render.h"
#include "report/Roles.h"
#include "rtl/CodePage.h"
#include "rtl/Exception.h"
#include "platform/report/TextFit.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Grids.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "RegistroNFe.h"

namespace {

std::vector<std::string> LinhasDoArquivo(const std::string& texto) {
    std::vector<std::string> r;
    std::string atual;
    for (char c : texto) {
        if (c == '\r') {
            r.push_back(atual);
            atual.clear();
        } else {
            atual += c;
        }
    }
    return r;
}

// The files of a folder, by name.
std::vector<std::string> ArquivosDe(const std::filesystem::path& pasta) {
    std::vector<std::string> arquivos;
    for (const auto& e : std::filesystem::directory_iterator(pasta)) arquivos.push_back(e.path().filename().string());
    std::sort(arquivos.begin(), arquivos.end());
    return arquivos;
}

// The issuer's records of every note of the seeded company.
const std::vector<std::string> kEmitente = {
    "C|FRIGORIFICO KORVA LTDA|KORVA|0123456789| | | |", "C02|12345678000195|",
    "C05|RUA A|10| |CENTRO|4115200|Maringa|PR|87000000|1058|BRASIL|4432221000|"};

// A note's records with the issuer's between its identification and its recipient.
std::vector<std::string> ComEmitente(std::vector<std::string> antes, const std::vector<std::string>& depois) {
    antes.insert(antes.end(), kEmitente.begin(), kEmitente.end());
    antes.insert(antes.end(), depois.begin(), depois.end());
    return antes;
}

// The records of one group id, in the order they were written.
std::vector<std::string> RegistrosDe(const std::vector<std::string>& linhas, const std::string& id) {
    std::vector<std::string> r;
    for (const auto& l : linhas)
        if (l.starts_with(id + "|")) r.push_back(l);
    return r;
}
// A record's fields, its id first.
std::vector<std::string> CamposDe(const std::string& registro) {
    std::vector<std::string> r(1);
    for (char c : registro)
        if (c == '|') r.emplace_back();
        else r.back() += c;
    r.pop_back();  // after the closing bar
    return r;
}

class NFeGeracao : public testsupport::ErpTest {
protected:
    std::filesystem::path pasta = std::filesystem::temp_directory_path() / ("nfegeracao-" + std::to_string(::getpid()));
    std::string empresa;
    TF_NFe* forma = nullptr;  // during Gera

    void SetUp() override {
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        empresa = U_KORVA::RetornaEmpresa().AsString();
        Exec("INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_ORGAO_SEFAZ, CODIGO_REGIAO_UF) VALUES ('PR', 'PARANA', '41', '4')");
        Exec("INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
             "VALUES (1, 'MARINGA', 'PR', 4115200)");
        Exec("INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('87000-000', 1)");
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, RAMO_ATIVIDADE, UF, CGC, "
             "CEP, ENDERECO, NUMERO, BAIRRO, FONE, INSCRICAO_ESTADUAL, TIPO_PESSOA) VALUES (" + empresa +
             ", 'FRIGORIFICO KORVA LTDA', 'KORVA', 'FRIG', 'PR', '12.345.678/0001-95', '87000-000', 'RUA A', '10', "
             "'CENTRO', '(044) 3222-1000', '123.456.789', 'J')");
        Parametros(2, 2);
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FONE) VALUES (70, 'ACOUGUE SETE', '44 99999-0000')");
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, TIPO_PESSOA, CGC, INSCRICAO_ESTADUAL, "
             "CEP, ENDERECO, BAIRRO, ID_ENTIDADE) VALUES (7, 'ACOUGUE SETE LTDA', 'PR', 'J', '11.222.333/0001-81', "
             "'9012345', '87000-000', 'AV BRASIL', 'ZONA 1', 70)");
        // Customer 8 has no entity: the note query cannot build its note.
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF) VALUES (8, 'SEM CADASTRO', 'PR')");
        Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
             "GERA_DOC_SEM_VALIDADE_FISCAL) VALUES (1, 'VENDA', 0)");
        Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (5, 'JOAO MOTORISTA')");
        Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC) "
             "VALUES (3, 'TRANS LTDA', '11.222.333/0001-81')");
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, UF_PLACA, "
             "NUMERO_LACRE, CODIGO_MOTORISTA) VALUES (77, " + empresa + ", 'ABC-1234', 'PR', 'L9', 5)");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_UNIDADE_MEDIDA, DESCRICAO, "
             "DESCRICAO_FATURAMENTO) VALUES (1, 10, 'KG', 'PICANHA', 'PICANHA BOVINA RESF.')");
        Nota(11, 501, 7);
        Nota(12, 502, 7);
        Nota(13, 503, 8);
    }
    void TearDown() override {
        std::filesystem::remove_all(pasta);
        testsupport::ErpTest::TearDown();
    }
    void Parametros(int tipoEmissor, int ambiente, int conferencia = 0) {
        Exec("DELETE FROM KORVA_VEN.PARAMETROS");
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, PASTA_DESTINO_NFE, IDENTIFICACAO_AMBIENTE_NFE, IP_NFE, "
             "PORTA_NFE, TIPO_EMISSOR, IMPRIME_DANFE_CONFERENCIA, VERSAO_XML_NFE, EXIBE_PESO_NFE_SAIDA, "
             "CASA_DECIMAL_PESO_NFE) VALUES (" + empresa + ", '" + pasta.string() + "', " + std::to_string(ambiente) +
             ", '127.0.0.1', 8088, " + std::to_string(tipoEmissor) + ", " + std::to_string(conferencia) +
             ", '2.00', 1, 2)");
    }
    // A note of loading list 77 with one item of 10 kg at 30,00 (12% ICMS,
    // 1,65% PIS) and its tax rows, the item with the base and ICMS its
    // taxation stores.
    void Nota(int seq, int numero, int cliente) {
        const std::string s = std::to_string(seq);
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
             "SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO, DATA_SAIDA, "
             "TOTAL_PRODUTOS, VALOR_TOTAL, TIPO_FRETE, SEQUENCIAL_TRANSPORTADORA, PESO_LIQUIDO, PESO_BRUTO, "
             "ID_NOTA_FISCAL, OBSERVACOES_ADICIONAIS) VALUES (" + s + ", " + empresa + ", " + std::to_string(numero) +
             ", '1', 77, " + std::to_string(cliente) + ", 1, DATE '2026-12-17', DATE '2026-12-18', 300, 300, 'C', 3, "
             "10, 10.456, " + std::to_string(900 + seq) + ", 'Obs adicional')");
        Exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
             "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, DESCONTO, "
             "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA_ICMS, ALIQUOTA_REDUCAO, BASE_CALCULO, "
             "ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE) VALUES (" + s + ", " + s + ", 1, 2, 10, 30, 'P', 0, '000', 5101, 12, 0, "
             "300, 12, 36)");
        Exec("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, "
             "CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (" +
             s + ", 1, 1, 5101, 300, 12, 36)");
        Exec("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, "
             "CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (" +
             s + ", 3, 1, 5101, 300, 1.65, 4.95)");
    }
    // Runs the generator as its callers do and returns the batch file(s).
    int gauge = -1;  // the progress bar where the last call left it
    std::vector<std::string> Gera(std::vector<int> notas, double nfini, int funcao = 1, const std::string& tipo = "F") {
        TNronf nronf{};
        for (size_t j = 0; j < notas.size(); ++j) nronf[j + 1] = notas[j];
        auto* f = vcl::CreateForm<TF_NFe>(nullptr);
        forma = f;
        f->Show();
        f->gerarNFe(nronf, static_cast<int>(notas.size()), tipo, nfini, funcao);
        EXPECT_FALSE(f->Visible());
        gauge = f->GaugeProgressao->Position();
        delete f;
        return ArquivosDe(pasta);
    }
    // The batch file of note `nota` alone, line by line (none unless one file).
    std::vector<std::string> ArquivoDaNota(int nota) {
        const auto arquivos = Gera({nota}, 1000);
        EXPECT_EQ(arquivos.size(), 1u);
        return arquivos.size() == 1 ? LinhasDoArquivo(Le(arquivos[0])) : std::vector<std::string>{};
    }
    std::string Le(const std::string& nome) {
        std::ifstream f(pasta / nome, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    }
    // Bills loading list 77 with one order of 1 kg items at `precos`, all
    // of one ICMS group (nature 5101, 12 % ICMS, IPI at `ipi`), the IPI
    // records written; returns the note.
    int FaturaItensDeUmKg(const std::vector<const char*>& precos, const char* ipi) {
        ProdutosDeGrupos({{"000", "NULL"}}, ipi);
        Exec("INSERT INTO KORVA.CONFIG_KORVA (RECUPERA_IPI, CONTROLA_FORMULARIO) VALUES (1, 0)");
        std::vector<std::pair<int, const char*>> itens;
        for (const char* preco : precos) itens.push_back({1, preco});
        return FaturaUmPedido(77, 40, itens);
    }
    // Each product n (the fixture's first, then new ones) of ICMS group n
    // (nature 5101, 12 % ICMS, IPI at `ipi`) of the situation and reduction
    // grupos[n - 1]; the groups of an earlier call go.
    void ProdutosDeGrupos(const std::vector<std::pair<const char*, const char*>>& grupos, const char* ipi) {
        Exec("DELETE FROM KORVA_VEN.ITEM_GRUPO_ICMS");
        for (size_t n = 1; n <= grupos.size(); ++n) {
            const std::string p = std::to_string(n);
            if (Scalar("SELECT COUNT(*) FROM KORVA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = " + p).AsInteger() == 0)
                Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_UNIDADE_MEDIDA, "
                     "DESCRICAO_FATURAMENTO) VALUES (" + p + ", " + p + "0, 'KG', 'CORTE " + p + "')");
            Exec("UPDATE KORVA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = " + p + " WHERE SEQUENCIAL_PRODUTO = " + p);
            Exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
                 "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA, REDUCAO, ALIQUOTA_IPI) VALUES (1, " +
                 p + ", 4, '" + grupos[n - 1].first + "', 5101, 12, " + grupos[n - 1].second + ", " + ipi + ")");
        }
    }
    // Bills loading list `romaneio` (made unless it is the fixture's) with
    // order `pedido` of 1 kg items of the products at the prices `itens`,
    // its freight, when given, charged to the company; returns the note.
    int FaturaUmPedido(int romaneio, int pedido, const std::vector<std::pair<int, const char*>>& itens,
                       const char* frete = nullptr) {
        const std::string r = std::to_string(romaneio), p = std::to_string(pedido);
        if (romaneio != 77)
            Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (" + r + ", " + empresa + ")");
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, SEQUENCIAL_ROMANEIO, TIPO_FRETE, VALOR_FRETE) VALUES (" + p + ", " +
             p + ", " + empresa + ", 7, 1, 'A', " + r + ", " + (frete ? std::string("'C', ") + frete : "NULL, NULL") +
             ")");
        int item = pedido * 10;
        for (auto [produto, preco] : itens)
            Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                 "QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, CANCELADO) "
                 "VALUES (" + std::to_string(++item) + ", " + p + ", " + std::to_string(produto) + ", 1, 1, 1, " + preco +
                 ", 'P', 0)");
        Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(" + r + "); END;");
        return Scalar("SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = " + p).AsInteger();
    }
    // Column `coluna` of the NF-e record's item of note `nota`'s one item
    // as billing wrote it, and as the item's rebuild writes it again.
    std::pair<std::string, std::string> DoItemNFeERefeito(int nota, const std::string& coluna) {
        const std::string item =
            "(SELECT ID_ITEM_SAIDA_PRODUTO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = " +
            std::to_string(nota) + ")";
        const std::string valor = "SELECT I." + coluna + " FROM KORVA_NFE.ITEM_NOTA I, KORVA_VEN.ITEM_SAIDA_PRODUTO S "
                                  "WHERE S.ID_ITEM_SAIDA_PRODUTO = " + item + " AND I.ID_ITEM_NOTA = S.ID_ITEM_NOTA";
        const std::string faturado = rtl::VarToStr(Scalar(valor));
        Exec("BEGIN KORVA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(" + item + ", 'F', 1); END;");
        return {faturado, rtl::VarToStr(Scalar(valor))};
    }
    // The texts of the conference print, each followed by "|", as its
    // preview shows them, and how many previews were shown.
    std::string impresso;
    int previas = 0;
    void EsperaConferencia() {
        erp.Ui().OnModal<TF_Preview>("TF_Preview", [this](TF_Preview& p) {
            ++previas;
            for (const auto& pagina : forma->Relatorio->Pages())
                for (const auto& item : pagina.Items) impresso += item.Text + "|";
            erp.Ui().Click(p.B_Sair);
        });
    }
    // The missing-notes dialog's rows, closed with OK.
    std::vector<std::vector<std::string>> dialogo;
    void EsperaDialogo() {
        erp.Ui().OnModal<TF_NFe_Msg>("TF_NFe_Msg", [&](TF_NFe_Msg& m) {
            for (int r = 0; r < m.StringGrid1->RowCount(); ++r)
                dialogo.push_back({m.StringGrid1->Cells(0, r), m.StringGrid1->Cells(1, r), m.StringGrid1->Cells(2, r)});
            erp.Ui().Click(m.BitBtn_Ok);
        });
    }
    // Supplier 3's inbound note 40 (category 4, model 55) of material
    // CX20, with no items yet.
    void NotaDeSuprimentos() {
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, INSCRICAO_ESTADUAL, CEP, "
             "ENDERECO, NUMERO, BAIRRO, UF, FONE) VALUES (30, 'EMBALAGENS SUL LTDA', 'J', '44.555.666/0001-99', "
             "'1234567890', '87000-000', 'ROD. PR 317', 'KM 5', 'INDUSTRIAL', 'PR', '')");
        Exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) VALUES (3, 30)");
        Exec("INSERT INTO KORVA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO) VALUES (1, '55')");
        Exec("INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, "
             "ID_MODELO_DOCUMENTO_EFD) VALUES (4, 'SUPRIMENTOS', 1)");
        Exec("INSERT INTO KORVA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) "
             "VALUES (2, '4819.10.00')");
        Exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, NOME, ID_CLASSIFICACAO_FISCAL) "
             "VALUES ('CX20', 'UN', 'CAIXA PAPELAO 20KG', 2)");
        Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
             "DATA_EMISSAO, DATA_ENTRADA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, TOTAL_PRODUTOS, DESCONTOS, "
             "VALOR_TOTAL, TIPO_FRETE, ESPECIE_VOLUMES, PESO_LIQUIDO, OBSERVACOES, OBSERVACOES_ADICIONAIS) VALUES "
             "(40, " + empresa + ", 88, '2', DATE '2026-12-15', DATE '2026-12-16', 3, 4, 250, 0, 250, 'F', 'FARDO', "
             "80, 'Linha 1' || CHR(13) || CHR(10) || 'Linha 2', 'Pedido 77')");
    }
    // Note 40's one item of 10 units at 10.00: IPI taxed (50) on 100.00 at
    // 10 %, which its NF-e states as 10.00 while 12.00 went into its cost; PIS
    // and COFINS by quantity (03), 5.00 and 23.00. The note's tax lines are
    // built from its items and its text is generated.
    // `quantidadesEValores`: the item's QUANTIDADE, QUANTIDADE_UND,
    // QUANTIDADE_CONVERSAO, VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, its cost
    // VALOR_UNITARIO and VALOR_TOTAL (merchandise and IPI).
    std::vector<std::string> TextoDoItemDeSuprimentos(
        const std::string& quantidadesEValores = "10, 10, 10, 10, 100, 11.2, 112") {
        NotaDeSuprimentos();
        Exec("INSERT INTO KORVA.CONFIG_KORVA (RECUPERA_IPI, CONTROLA_FORMULARIO) VALUES (1, 0)");
        Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
             "QUANTIDADE, QUANTIDADE_UND, QUANTIDADE_CONVERSAO, VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, "
             "VALOR_UNITARIO, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO, UNIDADE_ENTRADA, "
             "CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI, BASE_CALCULO_IPI, ALIQUOTA_IPI_NFE, VALOR_IPI_NFE, "
             "VALOR_IPI, SITUACAO_TRIBUTARIA_PIS, VALOR_PIS_NFE, SITUACAO_TRIBUTARIA_COFINS, VALOR_COFINS_NFE) VALUES "
             "(1, 40, 'CX20', " + quantidadesEValores + ", 1101, 'UN', '090', '50', 100, 10, 10, 12, '03', 5, '03', 23)");
        Exec("BEGIN KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(40); END;");
        const auto arquivos = Gera({40}, 1000, 1, "ES");
        return arquivos.size() == 1 ? LinhasDoArquivo(Le(arquivos[0])) : std::vector<std::string>{};
    }
    // Each I record's uCom|qCom|vProd|vDesc and the W02 record's fields.
    struct TTextoDeSuprimentos {
        std::vector<std::string> Declarados, Totais;
    };
    // Note 40 of supplies with its header's totals set by `totais` and an
    // item per entry of `itens`, the values of `colunas` (each numbered in
    // order, of material CX20, nature 1101, entry unit UN and ICMS
    // situation 090), generated as kind "ES" into `t`. Each item's quantity
    // at its price is its vProd within the cent (629), commercial and
    // taxable alike, and the items' vProd and vDesc add up to the note's
    // (564, 537).
    void ItensDeSuprimentos(const std::string& totais, const std::string& colunas,
                            const std::vector<std::string>& itens, TTextoDeSuprimentos& t) {
        NotaDeSuprimentos();
        Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET " + totais + " WHERE SEQUENCIAL_NOTA_ENTRADA = 40");
        for (size_t n = 0; n < itens.size(); ++n)
            Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, " + colunas +
                 ", SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_NATUREZA_OPERACAO, UNIDADE_ENTRADA, "
                 "CODIGO_SITUACAO_TRIBUTARIA) VALUES (" + std::to_string(n + 1) + ", " + itens[n] +
                 ", 40, 'CX20', 1101, 'UN', '090')");
        const auto arquivos = Gera({40}, 1000, 1, "ES");
        ASSERT_EQ(arquivos.size(), 1u);
        const auto r = LinhasDoArquivo(Le(arquivos[0]));
        const auto registros = RegistrosDe(r, "I");
        ASSERT_EQ(registros.size(), itens.size());
        double produtos = 0, descontos = 0;
        for (const auto& i : registros) {
            const auto c = CamposDe(i);
            ASSERT_GT(c.size(), 18u) << i;
            t.Declarados.push_back(c[8] + "|" + c[9] + "|" + c[11] + "|" + c[18]);
            EXPECT_LE(std::abs(std::stod(c[9]) * std::stod(c[10]) - std::stod(c[11])), 0.01 + 1e-9) << i;
            EXPECT_EQ(c[14] + "|" + c[15], c[9] + "|" + c[10]) << i;
            produtos += std::stod(c[11]);
            descontos += c[18] == " " ? 0 : std::stod(c[18]);
        }
        const auto w02 = RegistrosDe(r, "W02");
        ASSERT_EQ(w02.size(), 1u);
        t.Totais = CamposDe(w02[0]);
        ASSERT_GT(t.Totais.size(), 8u) << w02[0];
        EXPECT_NEAR(produtos, std::stod(t.Totais[5]), 1e-9) << w02[0];
        EXPECT_NEAR(descontos, std::stod(t.Totais[8]), 1e-9) << w02[0];
    }
};

TEST_F(NFeGeracao, LoteEmHomologacaoRegistroARegistro) {
    // The ICMS group of the note's product for its category and the
    // customer's region lends its observation; a group no product of the
    // note is in does not.
    // The group's own observation is not the line's. The line's was typed
    // on two lines: the record keeps it on one.
    Exec("INSERT INTO KORVA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, OBSERVACAO) VALUES (1, 'DO GRUPO')");
    for (auto [grupo, destino, obs] : {std::tuple{1, 4, "ICMS \r\nDIFERIDO"}, {2, 4, "OUTRO GRUPO"}, {1, 5, "OUTRA REGIAO"}})
        Exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, SEQUENCIAL_GRUPO_ICMS, "
             "OBSERVACAO) VALUES (1, " + std::to_string(destino) + ", " + std::to_string(grupo) + ", '" + obs + "')");
    Exec("UPDATE KORVA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 1");
    // Note 12 is a sale to a public body: its ICMS is stated as discounted.
    Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
         "GERA_DOC_SEM_VALIDADE_FISCAL, VENDA_ORGAO_PUBLICO) VALUES (2, 'ORGAO PUBLICO', 0, 1)");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 2 WHERE SEQUENCIAL_NOTA_SAIDA = 12");
    // Its item: 527,4 kg at 32,90 less 3,33 %, a 20 % base reduction, two
    // batches, and no ICMS on the note.
    Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET VALOR_UNITARIO = 32.9, PESO = 527.4, DESCONTO = 3.33, "
         "ALIQUOTA_REDUCAO = 20 WHERE SEQUENCIAL_NOTA_SAIDA = 12");
    for (auto [lote, peso] : {std::pair{1, 300.0}, {2, 227.4}})
        Exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, PESO) "
             "VALUES (" + std::to_string(lote) + ", 12, " + std::to_string(peso) + ")");
    Exec("DELETE FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 12 AND CODIGO_TIPO_IMPOSTO = 1");
    // Note 11's item was taxed before the taxation stored an item's base:
    // its vBC is its total, 300,00.
    Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET BASE_CALCULO = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 11");
    EsperaDialogo();
    // Key 99 is no note at all: neither built nor listed.
    const auto arquivos = Gera({11, 12, 99, 13}, 1000);
    ASSERT_EQ(arquivos.size(), 1u);
    EXPECT_TRUE(arquivos[0].starts_with("NFe_1000-1001_")) << arquivos[0];
    EXPECT_TRUE(arquivos[0].ends_with("(Romaneio_77).txt")) << arquivos[0];
    EXPECT_TRUE(erp.Ui().Shown("Arquivo " + arquivos[0] + " gerado com sucesso!\rSalvo em: " + pasta.string()));

    const auto r = LinhasDoArquivo(Le(arquivos[0]));
    ASSERT_GT(r.size(), 40u);
    const std::string chave = Scalar("SELECT KORVA_MAT.CHAVE_ACESSO_NFE(11, 'S') FROM DUAL").AsString();
    ASSERT_EQ(chave.size(), 44u);
    EXPECT_EQ(chave.substr(0, 34), "4126121234567800019555001000000501");
    // Sent as number 1000, the note's key carries 1000 and its own digit.
    const std::string enviada = chave.substr(0, 25) + "000001000" + chave.substr(34, 9);
    const std::string chave1000 = enviada + std::to_string(edoc::DigitoChave(enviada));
    const std::vector<std::string> esperado = ComEmitente({
        "NOTA FISCAL|2|",
        "A|2.00|NFe" + chave1000 + "|",
        // The code is the key's own 8 digits.
        "B|41|" + chave.substr(35, 8) + "|5101|0|55|1|1000|2026-12-17|2026-12-18|1|4115200|1|1|" + chave1000.substr(43) +
            "|2|1|3| |",
    }, {
        "E|ACOUGUE SETE LTDA|0009012345| |",
        "E02|11222333000181|",
        "E05|AV BRASIL|SN| |ZONA 1|4115200|MARINGA|PR|87000000| | |44999990000|",
        "H|1| |",
        "I|10| |PICANHA BOVINA RESF. (2)|00000000| | |5101|KG|10.0000|30.0000|300.00| |KG|10.0000|30.0000| | | |",
        "M|",
        "N|",
        "N02|0|00|3|300.00|12.00|36.00|",
        "Q|",
        "Q02|01|300.00|1.65|4.95|",
        "R|4.95|",
        "R02|300.00|1.65|",
        "S|",
        "S04|07|",
        "W|",
        "W02|300.00|36.00|0.00|0.00|300.00|0.00| |0.00| |0.00|4.95|0.00|0.00|300.00|",
        "X|0|",
        "X03|TRANS LTDA| | | | |",
        "X04|11222333000181|",
        "X18|ABC1234|PR| |",
        "X26| | | | |10.000|10.460|",
        "X33|L9|",
        "Y|",
        "Y02|1000|0.00| |0.00|",
        "Z| |Romaneio: 77. Motorista: JOAO MOTORISTA. Nro lacre: L9. Obs adicional. Nat. Op.: 5101 Base Calc. "
        "Prod.: 300,00 Valor ICMS Prod.: 36,00 Aliq.: 12,00 ;  Nat. Op.: 5101 Base Calc. Prod.: 300,00 Valor PIS "
        "Prod.: 4,95 Aliq.: 1,65 ;  ICMS DIFERIDO |",
    });
    const std::vector<std::string> primeira(r.begin(), r.begin() + long(esperado.size()));
    EXPECT_EQ(primeira, esperado);
    // The second note takes the next homologation number.
    EXPECT_EQ(std::count_if(r.begin(), r.end(), [](const std::string& l) { return l.starts_with("B|41|00000012|5101|0|55|1|1001|"); }), 1);
    EXPECT_EQ(std::count_if(r.begin(), r.end(), [](const std::string& l) {
                  return l.starts_with("Z| |Romaneio: 77. Motorista: JOAO MOTORISTA. Nro lacre: L9. Obs adicional. "
                                       "VALOR DO ICMS DESCONTADO R$ 1.610,27 Nat. Op.: 5101 Base Calc. Prod.: 300,00");
              }), 1);
    // The item's total (the discounted price is not rounded first),
    // 16.773,66, goes over its batches' rows by weight, the last taking
    // what is left, each row at the net price (31,80443 to four decimals);
    // without ICMS on the note no ICMS either.
    auto linhas = [&](const std::string& trecho) {
        return std::count_if(r.begin(), r.end(), [&](const std::string& l) { return l.find(trecho) != std::string::npos; });
    };
    EXPECT_EQ(linhas("|5101|KG|300.0000|31.8044|9541.33| |KG|300.0000|31.8044|"), 1);
    EXPECT_EQ(linhas("|5101|KG|227.4000|31.8044|7232.33| |KG|227.4000|31.8044|"), 1);
    EXPECT_EQ(linhas("N02|0|00|3|0.00|12.00|0.00|"), 2);

    // One stored copy per note built; the note the query left out is listed.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.ARQUIVO_TEXTO_NFE").AsInteger(), 2);
    EXPECT_EQ(Scalar("SELECT SUBSTR(NFE, 1, 17) FROM KORVA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 11")
                  .AsString(),
              "NOTA FISCAL|1|\rA|");
    ASSERT_EQ(dialogo.size(), 1u);
    EXPECT_EQ(dialogo[0], (std::vector<std::string>{"Nota: 000000503", "Série: 001", "Destinatário: 8 - SEM CADASTRO"}));
    // Key 1 keeps the batch as requested, key 2 is emptied.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1").AsInteger(), 4);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2").AsInteger(), 0);
}

TEST_F(NFeGeracao, SegundaGeracaoAtualizaACopiaENumeraPelaNota) {
    Parametros(2, 1);
    Gera({11}, 1000);
    // Sold at 30,00 below the reference price of 31,50: the item says so.
    Exec("INSERT INTO KORVA.CONFIG_KORVA (TABELA_PAUTA) VALUES (9)");
    Exec("INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (9, 1, 31.5)");
    Exec("INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (8, 1, 99)");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = 'Outra' WHERE SEQUENCIAL_NOTA_SAIDA = 11");
    const auto arquivos = Gera({11}, 1000);
    // In production the note keeps its number; the second file replaces
    // nothing but carries the same numbers.
    ASSERT_FALSE(arquivos.empty());
    EXPECT_TRUE(arquivos[0].starts_with("NFe_501-501_")) << arquivos[0];
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 11").AsInteger(), 1);
    const std::string copia =
        Scalar("SELECT NFE FROM KORVA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 11").AsString();
    EXPECT_NE(copia.find("Outra. "), std::string::npos);
    EXPECT_NE(copia.find("|501|2026-12-17|"), std::string::npos);
    EXPECT_NE(copia.find("\rH|1|Pauta Fiscal: Prod.: 10 Valor Pauta: 31,50.|\r"), std::string::npos);
}

// The issuer's and the customer's phones go as their digits only when
// there are at least six of them: the schema refuses a shorter phone, and
// the phone is optional.
TEST_F(NFeGeracao, FoneDeMenosDeSeisDigitosFicaEmBranco) {
    const std::pair<const char*, const char*> casos[] = {
        {"3222", " "}, {"32221", " "}, {"0", " "}, {"322210", "322210"}, {"(044) 3222-1000", "4432221000"}};
    for (const auto& [fone, escrito] : casos) {
        SCOPED_TRACE(fone);
        Exec(std::string("UPDATE KORVA_FIS.EMPRESA SET FONE = '") + fone + "'");
        Exec(std::string("UPDATE KORVA_VEN.ENTIDADE SET FONE = '") + fone + "' WHERE ID_ENTIDADE = 70");
        std::vector<std::string> fones;
        for (const std::string& l : ArquivoDaNota(11))
            if (l.starts_with("C05|") || l.starts_with("E05|")) fones.push_back(l.substr(l.rfind('|', l.size() - 2) + 1));
        EXPECT_EQ(fones, (std::vector<std::string>{std::string(escrito) + "|", std::string(escrito) + "|"}));
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
    }
}

// The session on company 2 while the notes are company 1's, issued in
// production into its own folder: whatever company 2's settings say, the
// note is built by its own company's, keeps its number (no homologation
// renumbering) and its file lands in its company's folder.
TEST_F(NFeGeracao, ConfiguracaoDaEmpresaDaNotaNaoDaSessao) {
    const auto outraPasta = pasta / "empresa2";
    std::filesystem::create_directories(outraPasta);
    const std::string homologacaoEmTexto = "2, 2, '" + outraPasta.string() + "'";
    auto lotes = [](const std::filesystem::path& p) {
        std::vector<std::string> r;
        for (const auto& a : ArquivosDe(p))
            if (a.starts_with("NFe_")) r.push_back(a);
        return r;
    };
    // TIPO_EMISSOR, IDENTIFICACAO_AMBIENTE_NFE and PASTA_DESTINO_NFE of the
    // session's company: homologation in text files, the web emitter, none.
    const char* const sessoes[] = {homologacaoEmTexto.c_str(), "1, 2, NULL", nullptr};
    for (const char* sessao : sessoes) {
        SCOPED_TRACE(sessao ? sessao : "no parameters");
        for (const auto& p : {outraPasta, pasta})
            for (const auto& a : lotes(p)) std::filesystem::remove(p / a);
        Exec("DELETE FROM KORVA_MAT.ARQUIVO_TEXTO_NFE");
        Parametros(2, 1);
        if (sessao)
            Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_EMISSOR, IDENTIFICACAO_AMBIENTE_NFE, "
                 "PASTA_DESTINO_NFE) VALUES (2, " + std::string(sessao) + ")");
        erp.SetEmpresa(2);
        Gera({11}, 1000);
        erp.SetEmpresa(std::stoll(empresa));
        const auto arquivos = lotes(pasta);
        EXPECT_EQ(arquivos.size(), 1u);
        for (const auto& a : arquivos) EXPECT_TRUE(a.starts_with("NFe_501-501_")) << a;
        EXPECT_TRUE(lotes(outraPasta).empty());
        const std::string copia =
            rtl::VarToStr(Scalar("SELECT NFE FROM KORVA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 11"));
        EXPECT_NE(copia.find("|501|2026-12-17|"), std::string::npos);
    }
}

TEST_F(NFeGeracao, ProducaoSemValidadeFiscalNaoGeraNemArquivo) {
    // In production a category without its flag set leaves the note out:
    // no file, the note listed.
    Parametros(2, 1);
    Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET GERA_DOC_SEM_VALIDADE_FISCAL = NULL");
    EsperaDialogo();
    EXPECT_TRUE(Gera({11}, -1).empty());
    ASSERT_EQ(dialogo.size(), 1u);
    EXPECT_EQ(dialogo[0][0], "Nota: 000000501");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.ARQUIVO_TEXTO_NFE").AsInteger(), 0);
}

TEST_F(NFeGeracao, EmissorWebConfereEAbreAPagina) {
    // The web emitter: no text, no file, no list; the conference print of
    // the notes' documents and, on Yes, the emitter's page.
    Parametros(1, 2, 1);
    for (int id : {911, 912})
        Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, NOME_DEST) "
             "VALUES (" + std::to_string(id) + ", " + empresa + ", " + std::to_string(id - 410) + ", 1, 'DESTINO " +
             std::to_string(id) + "')");
    std::vector<std::vector<std::string>> abertos;
    auto anterior = foundation_detail::IniciaPrograma();
    foundation_detail::IniciaPrograma() = [&](const std::vector<std::string>& a) {
        abertos.push_back(a);
        return true;
    };
    EsperaConferencia();
    erp.Ui().AnswerTo("Deseja transmití-la(s)?", vcl::mrYes);
    EXPECT_TRUE(Gera({11, 12, 13}, 1000).empty());
    foundation_detail::IniciaPrograma() = anterior;
    EXPECT_EQ(gauge, 0);
    EXPECT_EQ(previas, 1);
    // One block per document of the notes found (note 13's query leaves it out).
    for (const char* texto : {"|501|", "|502|", "|DESTINO 911|", "|DESTINO 912|", "|FRIGORIFICO KORVA LTDA|"})
        EXPECT_NE(impresso.find(texto), std::string::npos) << texto << " in " << impresso;
    EXPECT_TRUE(erp.Ui().Shown("NF-e(s) gerada(s) com sucesso!\rDeseja transmití-la(s)?"));
    EXPECT_EQ(abertos, (std::vector<std::vector<std::string>>{{"xdg-open", "http://127.0.0.1:8088/korva-nfe/"}}));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.ARQUIVO_TEXTO_NFE").AsInteger(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2").AsInteger(), 0);
}

// The conference print of a billed note: the issuer's town, its item by
// the commercial unit, quantity and price the billing gave it, the carrier
// and the loading list's vehicle.
TEST_F(NFeGeracao, ConferenciaDaNotaFaturadaMostraOItemEOVeiculo) {
    Exec("UPDATE KORVA_FIS.EMPRESA SET CIDADE = 'MARINGA'");
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, INSCRICAO_ESTADUAL, ENDERECO, CIDADE, UF) "
         "VALUES (71, 'TRANS LTDA', '11.222.333/0001-81', '9876543', 'RUA DAS CARRETAS 55', 'SARANDI', 'PR')");
    Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET ID_ENTIDADE = 71 WHERE SEQUENCIAL_TRANSPORTADORA = 3");
    Exec("UPDATE KORVA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 3 WHERE SEQUENCIAL_ROMANEIO = 77");
    const int nota = FaturaItensDeUmKg({"10.05"}, "0");
    // printed in the plant's session, whose decimal mark is the comma
    Exec("BEGIN KORVA.SET_NLS_PARAMETERS; END;");
    Parametros(1, 2, 1);
    EsperaConferencia();
    erp.Ui().AnswerTo("Deseja transmití-la(s)?", vcl::mrNo);
    Gera({nota}, 1000);
    EXPECT_EQ(previas, 1);
    for (const char* texto : {"|RUA A, 10 - CENTRO|MARINGA - PR|FONE: 04432221000|",
                              "|Un.|KG|Qtde|1.0000|Unitário|10,0500|Total|10.05|",
                              "|TRANSPORTE / VOLUMES|TRANS LTDA|11222333000181|9876543|"
                              "RUA DAS CARRETAS 55 - SARANDI - PR|ABC1234|"})
        EXPECT_NE(impresso.find(texto), std::string::npos) << texto << " in " << impresso;
}

// The conference's items are a row a line in every column: a long
// description, a large quantity and a four-decimal price print whole, each
// item's figures level with its own description.
TEST_F(NFeGeracao, ConferenciaImprimeCadaItemNumaLinhaComSeusValoresInteiros) {
    const int nota = FaturaItensDeUmKg({"10.05", "20.00"}, "0");
    Exec("UPDATE KORVA_NFE.ITEM_NOTA SET DESCRICAO = 'PICANHA BOVINA RESFRIADA EMBALADA A VACUO', "
         "QUANTIDADE_COMERCIAL = 18456.235, VALOR_UNITARIO_COMERCIAL = 1234.5678 WHERE ID_NOTA_FISCAL = (SELECT ID_NOTA_FISCAL "
         "FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota) + ")");
    Exec("BEGIN KORVA.SET_NLS_PARAMETERS; END;");
    Parametros(1, 2, 1);
    std::vector<rpt::TPage> paginas;
    erp.Ui().OnModal<TF_Preview>("TF_Preview", [&](TF_Preview& p) {
        paginas = forma->Relatorio->Pages();
        erp.Ui().Click(p.B_Sair);
    });
    erp.Ui().AnswerTo("Deseja transmití-la(s)?", vcl::mrNo);
    Gera({nota}, 1000);
    ASSERT_EQ(paginas.size(), 1u);
    const rpt::TPageItem* descricao =
        textfit::Item(paginas[0], "PICANHA BOVINA RESFRIADA EMBALADA A VACUO\nPICANHA BOVINA RESFRIADA EMBALADA A VACUO");
    ASSERT_NE(descricao, nullptr);
    int colunas = 0;
    for (const rpt::TPageItem& i : paginas[0].Items) {
        if (i.Kind != rpt::TItemKind::Text || std::abs(i.Y - descricao->Y) > 0.5) continue;
        ++colunas;
        SCOPED_TRACE(i.Text);
        const double linha = rpt::MeasureTextHeight("Xg", i.Font, 0, false);
        EXPECT_LE(rpt::MeasureTextHeight(i.Text, i.Font, i.W, i.WordWrap, i.KeepLines), 2 * linha + 0.5);
        std::istringstream linhas(i.Text);
        for (std::string l; std::getline(linhas, l);) EXPECT_LE(rpt::MeasureTextWidth(l, i.Font), i.W) << l;
        EXPECT_DOUBLE_EQ(i.LinePitch, descricao->LinePitch);
    }
    EXPECT_EQ(colunas, 8);
    EXPECT_GT(descricao->LinePitch, 0);
    EXPECT_NE(textfit::Item(paginas[0], "18456.2350\n18456.2350"), nullptr);
    EXPECT_NE(textfit::Item(paginas[0], "1.234,5678\n1.234,5678"), nullptr);
}

// The conference's additional data is the whole of the note's, as its
// DANFE prints it: the tax authority's after "Inf. Fisco: ", then the
// taxpayer's, wrapping over as many lines as it takes.
TEST_F(NFeGeracao, ConferenciaImprimeOsDadosAdicionaisInteirosComOsDoFisco) {
    const int nota = FaturaItensDeUmKg({"10.05"}, "0");
    const std::string fisco = "ICMS DIFERIDO CONFORME ART. 108 DO RICMS/PR";
    std::string cpl = "PEDIDO 4521 ENTREGAR NA DOCA 3 DAS 6 AS 14 HORAS.";
    for (int i = 1; i <= 6; ++i)
        cpl += " CARNE BOVINA RESFRIADA SOB INSPECAO FEDERAL SIF 1234 LOTE " + std::to_string(i) +
               " MANTER ENTRE 0 E 4 GRAUS.";
    cpl += " FIM DOS DADOS";
    Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET INFORMACOES_FISCO = '" + fisco + "', INFORMACOES_COMPLEMENTARES = '" + cpl +
         "' WHERE ID_NOTA_FISCAL = (SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
         std::to_string(nota) + ")");
    Parametros(1, 2, 1);
    const std::filesystem::path pdf = pasta / "conferencia.pdf";
    double altura = 0;
    erp.Ui().OnModal<TF_Preview>("TF_Preview", [&](TF_Preview& p) {
        ++previas;
        for (const auto& pagina : forma->Relatorio->Pages())
            for (const auto& item : pagina.Items) {
                impresso += item.Text + "|";
                if (item.Text.find("FIM DOS DADOS") != std::string::npos) altura = item.H;
            }
        rpt::RenderPdf(forma->Relatorio->Pages(), pdf.string());
        erp.Ui().Click(p.B_Sair);
    });
    erp.Ui().AnswerTo("Deseja transmití-la(s)?", vcl::mrNo);
    Gera({nota}, 1000);
    ASSERT_EQ(previas, 1);
    EXPECT_NE(impresso.find("|DADOS ADICIONAIS|Inf. Fisco: " + fisco + "\n" + cpl + "|"), std::string::npos) << impresso;
    // Some 450 characters across the page take four lines at least.
    vcl::TFont fonte;
    fonte.Name = "Arial";
    fonte.SetSize(8);
    EXPECT_GE(altura, 4 * rpt::MeasureTextHeight("Ag", fonte, 0, false)) << altura;
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf.string() + "' '" + pasta.string() + "/conferencia.txt'").c_str()),
              0);
    // The words as they read, whatever lines and columns hold them.
    std::string texto;
    for (char c : Le("conferencia.txt"))
        if (!std::isspace(static_cast<unsigned char>(c))) texto += c;
        else if (!texto.empty() && texto.back() != ' ') texto += ' ';
    for (const std::string& t : {"Inf. Fisco: " + fisco, std::string("MANTER ENTRE 0 E 4"), std::string("FIM DOS DADOS")})
        EXPECT_NE(texto.find(t), std::string::npos) << t << " in " << texto;
}

TEST_F(NFeGeracao, OutroEmissorNaoMontaNada) {
    // Emitters 0 and 3 build nothing but still count the notes found.
    for (int tipo : {0, 3}) {
        Parametros(tipo, 2);
        EXPECT_TRUE(Gera({11, 12}, 1000).empty()) << tipo;
        EXPECT_EQ(gauge, 2) << tipo;
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.ARQUIVO_TEXTO_NFE").AsInteger(), 0);
}

TEST_F(NFeGeracao, NotaDeEntradaDeSuprimentos) {
    // An inbound note from a supplier: tpNF 0, the category's model, the
    // entity as recipient, the items' own taxes, no bill, no seal, no extra
    // text; weights blank while EXIBE_PESO_NFE_ENTRADA is 0.
    NotaDeSuprimentos();
    Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
         "QUANTIDADE, QUANTIDADE_UND, QUANTIDADE_CONVERSAO, VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_UNITARIO, "
         "VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO, UNIDADE_ENTRADA, "
         "CODIGO_SITUACAO_TRIBUTARIA, BASE_CALCULO_ICMS, ICMS, VALOR_ICMS_NFE, SITUACAO_TRIBUTARIA_PIS, "
         "BASE_CALCULO_PIS, ALIQUOTA_PIS, VALOR_PIS_NFE) VALUES (1, 40, 'CX20', 100, 4, 100, 2.5, 250, 2.5, 250, "
         "1101, 'UN', '020', 250, 12, 30, '01', 250, 1.65, 4.13)");
    Exec("INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, "
         "CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, IMPOSTO_CREDITADO) VALUES (40, 1, 1, 250, 30)");
    Exec("INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, "
         "CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, IMPOSTO_CREDITADO) VALUES (40, 3, 1, 250, 4.13)");
    // Its carrier's vehicle goes before the plate the note names.
    Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET PLACA_VEICULO = 'DEF-5G67', UF_PLACA = 'SC' WHERE SEQUENCIAL_TRANSPORTADORA = 3");
    Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SEQUENCIAL_TRANSPORTADORA = 3, PLACA_VEICULO = 'XXX1111', UF_PLACA = 'PR' "
         "WHERE SEQUENCIAL_NOTA_ENTRADA = 40");
    const auto arquivos = Gera({40}, 1000, 1, "ES");
    ASSERT_EQ(arquivos.size(), 1u);
    EXPECT_TRUE(arquivos[0].starts_with("NFe_88-88_")) << arquivos[0];
    EXPECT_EQ(arquivos[0].find("Romaneio"), std::string::npos);
    const auto r = LinhasDoArquivo(Le(arquivos[0]));
    const std::string chave = Scalar("SELECT KORVA_MAT.CHAVE_ACESSO_NFE(40, 'E') FROM DUAL").AsString();
    ASSERT_EQ(chave.size(), 44u);
    const std::vector<std::string> esperado = ComEmitente({
        "NOTA FISCAL|1|",
        "A|2.00|NFe" + chave + "|",
        "B|41|" + chave.substr(35, 8) + "|1101|0|55|2|88|2026-12-15|2026-12-16|0|4115200|1|1|" + chave.substr(43) +
            "|2|1|3| |",
    }, {
        "E|EMBALAGENS SUL LTDA|1234567890| |",
        "E02|44555666000199|",
        "E05|ROD. PR 317|KM 5| |INDUSTRIAL|4115200|MARINGA|PR|87000000|1058|BRASIL| |",
        "H|1| |",
        "I|CX20| |CAIXA PAPELAO 20KG|48191000| | |1101|UN|100.0000|2.5000|250.00| |UN|100.0000|2.5000| | | |",
        "M|",
        "N|",
        "N04|0|20|3| |250.00|12.00|30.00|",
        "Q|",
        "Q02|01|250.00|1.65|4.13|",
        "R|4.13|",
        "R02|250.00|1.65|",
        "S|",
        "S04|07|",
        "W|",
        "W02|250.00|30.00|0.00|0.00|250.00| | |0.00| |0.00|4.13|0.00|0.00|250.00|",
        "X|1|",
        "X03|TRANS LTDA| | | | |",
        "X04|11222333000181|",
        "X18|DEF5G67|SC| |",
        "X26|4|FARDO| | | | |",
        "Z| |Pedido 77. Linha 1Linha 2|",
    });
    EXPECT_EQ(r, esperado);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 40")
                  .AsInteger(),
              1);
}

// The supplier's register holds longer streets and districts than the
// layout's 60 characters: the note states their first 60.
TEST_F(NFeGeracao, NotaDeEntradaDeSuprimentosCortaARuaEOBairroDoFornecedor) {
    NotaDeSuprimentos();
    Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
         "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO, UNIDADE_ENTRADA, "
         "CODIGO_SITUACAO_TRIBUTARIA) VALUES (1, 40, 'CX20', 100, 2.5, 250, 1101, 'UN', '090')");
    const std::string rua = rtl::DupeString("RODOVIA ", 9) + "PR 317";    // 78 characters
    const std::string bairro = rtl::DupeString("INDUSTRIAL ", 7);       // 77
    Exec("UPDATE KORVA_VEN.ENTIDADE SET ENDERECO = '" + rua + "', BAIRRO = '" + bairro +
         "' WHERE NOME = 'EMBALAGENS SUL LTDA'");
    const auto arquivos = Gera({40}, 1000, 1, "ES");
    ASSERT_EQ(arquivos.size(), 1u);
    const auto e05 = RegistrosDe(LinhasDoArquivo(Le(arquivos[0])), "E05");
    ASSERT_EQ(e05.size(), 1u);
    const auto campos = CamposDe(e05[0]);
    ASSERT_GT(campos.size(), 4u) << e05[0];
    EXPECT_EQ(campos[1], rua.substr(0, 60));
    EXPECT_EQ(campos[4], bairro.substr(0, 60));
}

// The inbound item's IPI is its NF-e figure, not the IPI it puts into its
// cost: it goes with its rate and base, and the items add up to the note's
// IPI.
TEST_F(NFeGeracao, NotaDeEntradaDeSuprimentosDeclaraOIpiDaNFeDoItem) {
    const auto r = TextoDoItemDeSuprimentos();
    EXPECT_EQ(RegistrosDe(r, "O07"), (std::vector<std::string>{"O07|50|10.00|"}));
    EXPECT_EQ(RegistrosDe(r, "O10"), (std::vector<std::string>{"O10|100.00|10.00|"}));
    const auto w02 = RegistrosDe(r, "W02");
    ASSERT_EQ(w02.size(), 1u);
    const auto totais = CamposDe(w02[0]);
    ASSERT_GT(totais.size(), 10u) << w02[0];
    EXPECT_EQ(totais[10], "10.00") << "the note's vIPI: " << w02[0];
}

// By quantity the inbound item's rate is its tax per unit, so that the
// quantity times it gives the tax.
TEST_F(NFeGeracao, NotaDeEntradaDeSuprimentosDaAContribuicaoPorUnidade) {
    const auto r = TextoDoItemDeSuprimentos();
    EXPECT_EQ(RegistrosDe(r, "Q03"), (std::vector<std::string>{"Q03|03|10.0000|0.5000|5.00|"}));
    EXPECT_EQ(RegistrosDe(r, "S03"), (std::vector<std::string>{"S03|03|10.0000|2.3000|23.00|"}));
}

// The inbound item's unit price is its own, to the decimals that keep its
// quantity at it within the cent of its value, which the tax service
// requires (629): 3 000 at 0,123456 come to 370,37, which 0,1235 would miss
// by 0,13.
TEST_F(NFeGeracao, NotaDeEntradaDeSuprimentosDeclaraOPrecoQueDaOValorDoItem) {
    const auto i = RegistrosDe(TextoDoItemDeSuprimentos("3000, 3000, 3000, 0.123456, 370.37, 0.123456, 370.37"), "I");
    ASSERT_EQ(i.size(), 1u);
    const auto c = CamposDe(i[0]);
    ASSERT_GT(c.size(), 15u) << i[0];
    EXPECT_EQ(c[9] + "|" + c[10] + "|" + c[11] + "|" + c[14] + "|" + c[15], "3000.0000|0.12346|370.37|3000.0000|0.12346");
    EXPECT_LE(std::abs(std::stod(c[9]) * std::stod(c[10]) - std::stod(c[11])), 0.01 + 1e-9) << i[0];
}

// An inbound item states the supplier's invoice: its gross merchandise at
// the invoice price in the unit it states, its discount apart, never its
// stock cost (with the credited ICMS left out) nor its total (with IPI and
// ST), so that its quantity at its price is its value within the cent
// (629) and the items add up to the note's products (564): 100 UN at 2,50
// cost 2,20 with the ICMS credited and come to 262,50 with their IPI, but
// state 250,00; 10 boxes of 12 UN at 37,037 state 370,37 for 120 UN, less
// 10,37.
TEST_F(NFeGeracao, NotaDeEntradaDeSuprimentosDeclaraAMercadoriaDaNotaDoFornecedor) {
    TTextoDeSuprimentos t;
    ASSERT_NO_FATAL_FAILURE(ItensDeSuprimentos(
        "TOTAL_PRODUTOS = 620.37, DESCONTOS = 10.37, VALOR_TOTAL = 622.5",
        "CODIGO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_UND, QUANTIDADE_CONVERSAO, VALOR_UNITARIO_ITEM, "
        "VALOR_DESCONTO_ITEM, VALOR_MERCADORIA, IPI, VALOR_IPI, ICMS, CREDITA_ICMS, VALOR_UNITARIO, VALOR_TOTAL",
        {"'UN', 100, 100, 100, 2.5, 0, 250, 5, 12.5, 12, 1, 2.2, 262.5",
         "'CX', 120, 120, 10, 37.037, 10.37, 360, 0, 0, 12, 1, 2.64, 360"},
        t));
    EXPECT_EQ(t.Declarados, (std::vector<std::string>{"UN|100.0000|250.00| ", "UN|120.0000|370.37|10.37"}));
    EXPECT_EQ(t.Totais[5], "620.37");
}

// A discount typed on the note's header, which the items hold as their
// shares of it, reaches the items: each states its share apart, its
// merchandise staying gross, the shares (stored without a scale) taken to
// the cent so that the items' discounts add up to the note's (537): 10,00
// over 100,00, 250,00 and 400,00 is held as 1,333..., 3,333... and
// 5,333..., whose cents would miss it by one.
TEST_F(NFeGeracao, NotaDeEntradaDeSuprimentosLevaODescontoDaNotaAosItens) {
    TTextoDeSuprimentos t;
    ASSERT_NO_FATAL_FAILURE(ItensDeSuprimentos(
        "TOTAL_PRODUTOS = 750, DESCONTOS = 10, VALOR_TOTAL = 740",
        "QUANTIDADE, QUANTIDADE_UND, QUANTIDADE_CONVERSAO, VALOR_UNITARIO_ITEM, VALOR_DESCONTO_ITEM, "
        "VALOR_MERCADORIA, DESCONTO_NOTA, VALOR_UNITARIO, VALOR_TOTAL",
        {"40, 40, 40, 2.5, 0, 100, 1.33333333333333333333, 2.5, 100",
         "100, 100, 100, 2.5, 0, 250, 3.33333333333333333333, 2.5, 250",
         "3, 3, 3, 133.333333, 0, 400, 5.33333333333333333333, 133.333333, 400"},
        t));
    ASSERT_EQ(t.Declarados.size(), 3u);
    const double partes[] = {1.3333333333, 3.3333333333, 5.3333333333};
    for (size_t i = 0; i < 3; ++i) {
        const std::string& d = t.Declarados[i];
        EXPECT_EQ(d.substr(0, d.rfind('|')), std::vector<std::string>({"UN|40.0000|100.00", "UN|100.0000|250.00",
                                                                       "UN|3.0000|400.00"})[i]);
        const std::string desconto = d.substr(d.rfind('|') + 1);
        ASSERT_NE(desconto, " ") << d;
        EXPECT_LT(std::abs(std::stod(desconto) - partes[i]), 0.01) << d;
    }
    EXPECT_EQ(t.Totais[8], "10.00");
}

// A billing item states its price net of its discount beside its net
// value, so that its quantity at that price is its value within the cent
// the tax service allows (rule 629), its gross price would miss it by its
// discount: 300 kg at 32,90 less 3,33 % is 31,8044 a kilogram beside its
// 9.541,33, not 32,90 (9.870,00); a larger quantity takes the decimals
// more (up to the layout's ten) that keep it within the cent.
TEST_F(NFeGeracao, FaturadaDeclaraOPrecoLiquidoDoItem) {
    const struct {
        const char *tipo, *quantidade, *peso, *preco, *desconto;
        const char* esperado;  // qCom|vUnCom|vProd|qTrib|vUnTrib
    } casos[] = {
        {"P", "2", "300", "32.9", "3.33", "300.0000|31.8044|9541.33|300.0000|31.8044"},
        {"P", "3", "74.385", "18.9", "2.5", "74.3850|18.4275|1370.73|74.3850|18.4275"},
        {"U", "3", "30", "45", "10", "3.0000|40.5000|121.50|3.0000|40.5000"},
        {"P", "2", "10", "30", "0", "10.0000|30.0000|300.00|10.0000|30.0000"},
        // 1 500 kg, where four decimals (31,8044) would miss its 47.706,65 by
        // 0,05: five state it
        {"P", "60", "1500", "32.9", "3.33", "1500.0000|31.80443|47706.65|1500.0000|31.80443"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.esperado);
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        Exec(std::string("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET TIPO_UNIDADE_MEDIDA = '") + c.tipo +
             "', QUANTIDADE = " + c.quantidade + ", PESO = " + c.peso + ", VALOR_UNITARIO = " + c.preco +
             ", DESCONTO = " + c.desconto + " WHERE SEQUENCIAL_NOTA_SAIDA = 11");
        const auto i = RegistrosDe(ArquivoDaNota(11), "I");
        ASSERT_EQ(i.size(), 1u);
        const auto campos = CamposDe(i[0]);
        ASSERT_GE(campos.size(), 16u) << i[0];
        EXPECT_EQ(campos[9] + "|" + campos[10] + "|" + campos[11] + "|" + campos[14] + "|" + campos[15], c.esperado);
        // in cents: quantity at price against the value
        EXPECT_LE(std::llabs(std::llround(std::stod(campos[9]) * std::stod(campos[10]) * 100) -
                             std::llround(std::stod(campos[11]) * 100)),
                  1)
            << i[0];
    }
}

// The returns. A customer return ("DS", inbound) references the company's
// outbound notes it returns: B13 for the electronic one, B14 (the paper
// note's state, month, issuer, model, series, number) for the other, their
// texts after the prefix; a return without carrier is not built and is
// listed with its customer. A return to a supplier ("DE", outbound)
// references the supplier's notes, writes the supplier as recipient, the
// return's carrier and volumes, "CFOP" + nature as product code, and has no
// prefix for returned notes.
class NFeDevolucoes : public NFeGeracao {
protected:
    void SetUp() override {
        NFeGeracao::SetUp();
        Exec("UPDATE KORVA_VEN.ENTIDADE SET TIPO_ENTIDADE = 'J', CPF_CNPJ = '11.222.333/0001-81', "
             "INSCRICAO_ESTADUAL = '9012345', CEP = '87000-000', ENDERECO = 'AV BRASIL', NUMERO = '700', "
             "BAIRRO = 'ZONA 1', UF = 'PR' WHERE ID_ENTIDADE = 70");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, INSCRICAO_ESTADUAL, CEP, "
             "ENDERECO, NUMERO, BAIRRO, UF) VALUES (30, 'EMBALAGENS SUL LTDA', 'J', '44.555.666/0001-99', "
             "'1234567890', '87000-000', 'ROD. PR 317', 'KM 5', 'INDUSTRIAL', 'PR')");
        Exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) "
             "VALUES (3, 30, 'EMBALAGENS SUL LTDA')");
        Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 12");
    }
    // The inbound note of a customer return of 10 kg of note 11 and 5 kg
    // of note 12.
    void DevolucaoCliente(int seq, int numero, const std::string& transportadora) {
        const std::string s = std::to_string(seq);
        Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
             "DATA_EMISSAO, DATA_ENTRADA, CODIGO_CLIENTE, TOTAL_PRODUTOS, DESCONTOS, VALOR_TOTAL, TIPO_FRETE, "
             "SEQUENCIAL_TRANSPORTADORA, OBSERVACOES_ADICIONAIS) VALUES (" + s + ", " + empresa + ", " +
             std::to_string(numero) + ", '1', DATE '2026-12-19', DATE '2026-12-19', 7, 450, 0, 450, 'F', " +
             transportadora + ", 'Devolucao parcial')");
        Exec("INSERT INTO KORVA_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_ENTRADA, "
             "CODIGO_CLIENTE) VALUES (" + s + ", " + s + ", 7)");
        for (auto [item, nota, peso] : {std::tuple{1, 11, 10}, {2, 12, 5}}) {
            const std::string n = std::to_string(seq * 10 + item);
            Exec("INSERT INTO KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, ID_DEVOLUCAO_CLIENTE, "
                 "SEQUENCIAL_NOTA_SAIDA) VALUES (" + n + ", " + s + ", " + std::to_string(nota) + ")");
            Exec("INSERT INTO KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA, "
                 "SEQUENCIAL_PRODUTO, CODIGO_NATUREZA_OPERACAO, PESO, QUANTIDADE, VALOR_UNITARIO, "
                 "VALOR_TOTAL, CODIGO_SITUACAO_TRIBUTARIA, BASE_CALCULO_ICMS, ALIQUOTA_ICMS, VALOR_ICMS) VALUES (" +
                 n + ", " + n + ", 1, 1202, " +
                 std::to_string(peso) + ", 1, 30, " + std::to_string(peso * 30) + ", '000', " +
                 std::to_string(peso * 30) + ", 12, " + std::to_string(peso * 30 * 12 / 100) + ")");
        }
    }
};

TEST_F(NFeDevolucoes, DevolucaoDeClienteReferenciaAsNotasDevolvidas) {
    // Both returned notes sell a product of ICMS group 1: its observation
    // comes once, before the references' text.
    Exec("UPDATE KORVA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 1");
    Exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, OBSERVACAO) "
         "VALUES (1, 1, 4, 'ICMS DIFERIDO')");
    DevolucaoCliente(50, 601, "3");
    // A nature's variant keeps its CFOP's four digits.
    Exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM SET CODIGO_NATUREZA_OPERACAO = 1202.6 WHERE ID_DEVOLUCAO_CLIENTE_ITEM = 502");
    DevolucaoCliente(51, 602, "NULL");  // no carrier: not built
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE) "
         "VALUES (52, " + empresa + ", 603, '1')");  // no customer: not looked up either
    EsperaDialogo();
    const auto arquivos = Gera({50, 51, 52}, 1000, 1, "DS");
    ASSERT_EQ(arquivos.size(), 1u);
    EXPECT_TRUE(arquivos[0].starts_with("NFe_601-601_")) << arquivos[0];
    const auto r = LinhasDoArquivo(Le(arquivos[0]));
    const std::string chave = Scalar("SELECT KORVA_MAT.CHAVE_ACESSO_NFE(50, 'E') FROM DUAL").AsString();
    const std::string referida = Scalar("SELECT KORVA_MAT.CHAVE_ACESSO_NFE(11, 'S') FROM DUAL").AsString();
    ASSERT_EQ(referida.size(), 44u);
    EXPECT_EQ(RegistrosDe(r, "A"), (std::vector<std::string>{"A|2.00|NFe" + chave + "|"}));
    // natOp names the returned items' natures.
    EXPECT_EQ(RegistrosDe(r, "B"), (std::vector<std::string>{"B|41|" + chave.substr(35, 8) +
                                                             "|1202/1202.6|0|55|1|601|2026-12-19|2026-12-19|0|4115200|1|1|" +
                                                             chave.substr(43) + "|2|1|3| |"}));
    EXPECT_EQ(RegistrosDe(r, "B13"), (std::vector<std::string>{"B13|" + referida + "|"}));
    EXPECT_EQ(RegistrosDe(r, "B14"), (std::vector<std::string>{"B14|41|2612|12345678000195|01|1|502|"}));
    EXPECT_EQ(RegistrosDe(r, "E"), (std::vector<std::string>{"E|ACOUGUE SETE|0009012345| |"}));
    EXPECT_EQ(RegistrosDe(r, "E02"), (std::vector<std::string>{"E02|11222333000181|"}));
    EXPECT_EQ(RegistrosDe(r, "I"),
              (std::vector<std::string>{
                  "I|10| |PICANHA|00000000| | |1202|KG|10.0000|30.0000|300.00| |KG|10.0000|30.0000| | | |",
                  "I|10| |PICANHA|00000000| | |1202|KG|5.0000|30.0000|150.00| |KG|5.0000|30.0000| | | |"}));
    EXPECT_EQ(RegistrosDe(r, "X03"), (std::vector<std::string>{"X03|TRANS LTDA| | | | |"}));
    EXPECT_EQ(RegistrosDe(r, "X26"), (std::vector<std::string>{"X26|2| | | | | |"}));
    EXPECT_EQ(RegistrosDe(r, "Z"),
              (std::vector<std::string>{"Z| |Devolucao parcial. ICMS DIFERIDO Entrada devolucao referente a: Nota fiscal Nro. 501 "
                                        "emitida em: 17/12/2026 Nota fiscal Nro. 502 emitida em: 17/12/2026|"}));
    EXPECT_EQ(RegistrosDe(r, "Y"), std::vector<std::string>{});
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 50")
                  .AsInteger(),
              1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.ARQUIVO_TEXTO_NFE").AsInteger(), 0);
    EXPECT_EQ(dialogo, (std::vector<std::vector<std::string>>{
                           {"Nota: 000000602", "Série: 001", "Destinatário: 7 - ACOUGUE SETE LTDA"}}));
}

// A return of a product sold by the unit states the count returned, not
// its weight, so that the count at the price gives the item's value.
TEST_F(NFeDevolucoes, DevolucaoDeClienteDeProdutoPorUnidadeUsaAQuantidade) {
    DevolucaoCliente(50, 601, "3");
    Exec("UPDATE KORVA_VEN.PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'CX' WHERE SEQUENCIAL_PRODUTO = 1");
    for (auto [item, quantidade, peso, preco] : {std::tuple{501, 4, 40, 100}, {502, 2, 5, 75}})
        Exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM SET QUANTIDADE = " + std::to_string(quantidade) +
             ", PESO = " + std::to_string(peso) + ", VALOR_UNITARIO = " + std::to_string(preco) +
             ", VALOR_TOTAL = " + std::to_string(quantidade * preco) +
             " WHERE ID_DEVOLUCAO_CLIENTE_ITEM = " + std::to_string(item));
    const auto arquivos = Gera({50}, 1000, 1, "DS");
    ASSERT_EQ(arquivos.size(), 1u);
    EXPECT_EQ(RegistrosDe(LinhasDoArquivo(Le(arquivos[0])), "I"),
              (std::vector<std::string>{
                  "I|10| |PICANHA|00000000| | |1202|CX|4.0000|100.0000|400.00| |CX|4.0000|100.0000| | | |",
                  "I|10| |PICANHA|00000000| | |1202|CX|2.0000|75.0000|150.00| |CX|2.0000|75.0000| | | |"}));
}

// A product kept in boxes but billed by the kilogram (its order item's
// billing unit) is returned by its weight, as it was sold.
TEST_F(NFeDevolucoes, DevolucaoDeClienteDeProdutoFaturadoPorQuiloUsaOPeso) {
    DevolucaoCliente(50, 601, "3");
    Exec("UPDATE KORVA_VEN.PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'CX' WHERE SEQUENCIAL_PRODUTO = 1");
    Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
         "SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO) VALUES (41, 41, " + empresa + ", 7, 1, 'F')");
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
         "QUANTIDADE, VALOR_UNITARIO, UNIDADE_MEDIDA_FATURAMENTO, CANCELADO) VALUES (411, 41, 1, 4, 30, 'KG', 0)");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 41 WHERE SEQUENCIAL_NOTA_SAIDA IN (11, 12)");
    const auto arquivos = Gera({50}, 1000, 1, "DS");
    ASSERT_EQ(arquivos.size(), 1u);
    EXPECT_EQ(RegistrosDe(LinhasDoArquivo(Le(arquivos[0])), "I"),
              (std::vector<std::string>{
                  "I|10| |PICANHA|00000000| | |1202|KG|10.0000|30.0000|300.00| |KG|10.0000|30.0000| | | |",
                  "I|10| |PICANHA|00000000| | |1202|KG|5.0000|30.0000|150.00| |KG|5.0000|30.0000| | | |"}));
}

TEST_F(NFeDevolucoes, DevolucaoAoFornecedorReferenciaAsNotasDeEntrada) {
    const std::string chave40 = "41261244555666000199550010000000881000000407";
    for (auto [seq, numero, chave] : {std::tuple{40, 88, "'" + chave40 + "'"}, {41, 89, std::string("NULL")}})
        Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
             "DATA_EMISSAO, CODIGO_FORNECEDOR, CHAVE_ACESSO_NFE) VALUES (" + std::to_string(seq) + ", " + empresa + ", " +
             std::to_string(numero) + ", '2', DATE '2026-11-20', 3, " + chave + ")");
    Exec("INSERT INTO KORVA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) VALUES (2, '4819.10.00')");
    Exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, NOME, ID_CLASSIFICACAO_FISCAL) "
         "VALUES ('CX20', 'UN', 'CAIXA PAPELAO 20KG', 2)");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
         "CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_SAIDA, TOTAL_PRODUTOS, VALOR_TOTAL, TIPO_FRETE, ID_NOTA_FISCAL, "
         "OBSERVACOES) VALUES (20, " + empresa + ", 520, '1', 3, DATE '2026-12-17', DATE '2026-12-18', 50, 50, 'C', "
         "920, 'Caixas amassadas')");
    Exec("INSERT INTO KORVA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA, "
         "CODIGO_NATUREZA_OPERACAO, SEQUENCIAL_TRANSPORTADORA, PLACA_VEICULO, UF_PLACA, QUANTIDADE_VOLUMES, "
         "ESPECIE_VOLUMES, PESO_LIQUIDO, PESO_BRUTO) VALUES (5, 20, 5202, 3, 'XYZ-9A99', 'PR', 2, 'FARDO', 8, 9)");
    for (auto [item, nota, qtd] : {std::tuple{1, 40, 12}, {2, 41, 8}})
        Exec("INSERT INTO KORVA_MAT.ITEM_NOTA_DEVOLUCAO (ID_ITEM_NOTA_DEVOLUCAO, ID_NOTA_DEVOLUCAO, "
             "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES (" +
             std::to_string(item) + ", 5, " + std::to_string(nota) + ", 'CX20', 'UN', " + std::to_string(qtd) +
             ", 2.5, " + std::to_string(qtd * 2.5) + ")");
    EsperaDialogo();
    const auto arquivos = Gera({20, 11}, 1000, 1, "DE");  // 11 is a sale, no return
    ASSERT_EQ(arquivos.size(), 1u);
    EXPECT_TRUE(arquivos[0].starts_with("NFe_520-520_")) << arquivos[0];
    EXPECT_EQ(arquivos[0].find("Romaneio"), std::string::npos);
    const auto r = LinhasDoArquivo(Le(arquivos[0]));
    const std::string chave = Scalar("SELECT KORVA_MAT.CHAVE_ACESSO_NFE(20, 'S') FROM DUAL").AsString();
    EXPECT_EQ(RegistrosDe(r, "A"), (std::vector<std::string>{"A|2.00|NFe" + chave + "|"}));
    // natOp is the return's nature, which its items carry.
    EXPECT_EQ(RegistrosDe(r, "B"), (std::vector<std::string>{"B|41|" + chave.substr(35, 8) +
                                                             "|5202|0|55|1|520|2026-12-17|2026-12-18|1|4115200|1|1|" +
                                                             chave.substr(43) + "|2|1|3| |"}));
    EXPECT_EQ(RegistrosDe(r, "B13"), (std::vector<std::string>{"B13|" + chave40 + "|"}));
    EXPECT_EQ(RegistrosDe(r, "B14"), (std::vector<std::string>{"B14|41|2611|44555666000199|01|2|89|"}));
    EXPECT_EQ(RegistrosDe(r, "E"), (std::vector<std::string>{"E|EMBALAGENS SUL LTDA|1234567890| |"}));
    EXPECT_EQ(RegistrosDe(r, "E05"), (std::vector<std::string>{
                                         "E05|ROD. PR 317|KM 5| |INDUSTRIAL|4115200|MARINGA|PR|87000000|1058|BRASIL| |"}));
    EXPECT_EQ(RegistrosDe(r, "I"),
              (std::vector<std::string>{
                  "I|CFOP5202| |CAIXA PAPELAO 20KG|48191000| | |5202|UN|12.0000|2.5000|30.00| |UN|12.0000|2.5000| | | |",
                  "I|CFOP5202| |CAIXA PAPELAO 20KG|48191000| | |5202|UN|8.0000|2.5000|20.00| |UN|8.0000|2.5000| | | |"}));
    EXPECT_EQ(RegistrosDe(r, "X"), (std::vector<std::string>{"X|0|"}));
    EXPECT_EQ(RegistrosDe(r, "X03"), (std::vector<std::string>{"X03|TRANS LTDA| | | | |"}));
    EXPECT_EQ(RegistrosDe(r, "X18"), (std::vector<std::string>{"X18|XYZ9A99|PR| |"}));
    EXPECT_EQ(RegistrosDe(r, "X26"), (std::vector<std::string>{"X26|2|FARDO| | |8.000|9.000|"}));
    EXPECT_EQ(RegistrosDe(r, "Z"), (std::vector<std::string>{"Z| |Caixas amassadas|"}));
    EXPECT_EQ(RegistrosDe(r, "Y"), std::vector<std::string>{});
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 20").AsInteger(),
              1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA").AsInteger(), 0);
    // The sale has no supplier: the lookup of returns does not find it.
    EXPECT_TRUE(dialogo.empty());
    EXPECT_FALSE(U_NFe::BuscaNotaParaRelatorio("DE", 11));
    const auto achada = U_NFe::BuscaNotaParaRelatorio("DE", 20);
    ASSERT_TRUE(achada);
    EXPECT_EQ(achada->Destinatario, "3 - EMBALAGENS SUL LTDA");
    EXPECT_EQ(achada->Nota, "000000520");
}

// A return to a supplier that has no entity is still listed, by the
// supplier's own legal name.
TEST_F(NFeDevolucoes, DevolucaoAoFornecedorSemEntidadeListadaPelaRazaoSocial) {
    Exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (4, 'PAPELARIA NORTE LTDA')");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
         "CODIGO_FORNECEDOR, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL) VALUES (21, " + empresa +
         ", 521, '1', 4, DATE '2026-12-17', 50, 50)");
    EsperaDialogo();
    Gera({21}, -1, 1, "DE");
    EXPECT_EQ(dialogo, (std::vector<std::vector<std::string>>{
                           {"Nota: 000000521", "Série: 001", "Destinatário: 4 - PAPELARIA NORTE LTDA"}}));
}

// An item sold in a unit of its own is counted and valued in it, not by
// its weight.
TEST_F(NFeGeracao, ItemComUnidadePropriaUsaAUnidadeDoItem) {
    Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'CX', QUANTIDADE = 10, PESO = 200, "
         "VALOR_UNITARIO = 5 WHERE SEQUENCIAL_NOTA_SAIDA = 11");
    const auto arquivos = Gera({11}, -1);
    ASSERT_EQ(arquivos.size(), 1u);
    EXPECT_EQ(RegistrosDe(LinhasDoArquivo(Le(arquivos[0])), "I"),
              (std::vector<std::string>{
                  "I|10| |PICANHA BOVINA RESF. (10)|00000000| | |5101|CX|10.0000|5.0000|50.00| |CX|10.0000|5.0000| | | |"}));
}

// An item stated by its weight is in the unit its product is weighed in,
// else the product's unit; a count is in the product's unit: a box product
// weighed in kilos states its 10 kg as KG (not 10 boxes), one weighed in
// kilos with no unit of sale KG (not a blank the NF-e refuses).
TEST_F(NFeGeracao, ItemSemUnidadePropriaUsaAUnidadeDoSeuPeso) {
    struct Caso {
        const char *peso, *unidade, *tipo, *esperado;
    };
    for (const Caso& c : {Caso{"'KG'", "'CX'", "P", "KG|10.0000"}, Caso{"'KG'", "NULL", "P", "KG|10.0000"},
                          Caso{"NULL", "'KG'", "P", "KG|10.0000"}, Caso{"'KG'", "'CX'", "U", "CX|2.0000"},
                          Caso{"NULL", "'UN'", "U", "UN|2.0000"}}) {
        SCOPED_TRACE(std::string(c.peso) + " " + c.unidade + " " + c.tipo);
        Exec(std::string("UPDATE KORVA_VEN.PRODUTO SET CODIGO_UNIDADE_PESO = ") + c.peso +
             ", CODIGO_UNIDADE_MEDIDA = " + c.unidade + " WHERE SEQUENCIAL_PRODUTO = 1");
        Exec(std::string("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET TIPO_UNIDADE_MEDIDA = '") + c.tipo +
             "' WHERE SEQUENCIAL_NOTA_SAIDA = 11");
        for (const auto& a : std::filesystem::directory_iterator(pasta)) std::filesystem::remove(a.path());
        const auto arquivos = Gera({11}, -1);
        ASSERT_EQ(arquivos.size(), 1u);
        const auto itens = RegistrosDe(LinhasDoArquivo(Le(arquivos[0])), "I");
        ASSERT_EQ(itens.size(), 1u);
        const auto campos = CamposDe(itens[0]);
        ASSERT_GE(campos.size(), 15u) << itens[0];
        EXPECT_EQ(campos[8] + "|" + campos[9], c.esperado) << itens[0];
        EXPECT_EQ(campos[13] + "|" + campos[14], c.esperado) << itens[0];
    }
}

// A list billed with an ICMS group that charges 5 % IPI and one that
// charges none, its IPI records written: each item states the IPI billing
// put on the note for its nature (taxed, on the item's total) or is exempt,
// and the items' IPI adds up to what the note's total carries; without the
// IPI records there is no O record.
TEST_F(NFeGeracao, FaturadaComIpiDoGrupoDeclaraOIpiDeCadaItem) {
    Exec("UPDATE KORVA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 1");
    Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_UNIDADE_MEDIDA, "
         "DESCRICAO_FATURAMENTO, SEQUENCIAL_GRUPO_ICMS) VALUES (2, 20, 'KG', 'SEBO', 2)");
    for (auto [grupo, cfop, ipi] : {std::tuple{1, 5101, "5"}, {2, 5102, "NULL"}})
        Exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
             "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA, ALIQUOTA_IPI) VALUES (1, " +
             std::to_string(grupo) + ", 4, '000', " + std::to_string(cfop) + ", 12, " + ipi + ")");
    Exec("INSERT INTO KORVA.CONFIG_KORVA (RECUPERA_IPI, CONTROLA_FORMULARIO) VALUES (1, 0)");
    Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
         "SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (40, 40, " + empresa + ", 7, 1, 'A', 77)");
    // 10 kg at 30,00 and 5 kg at 20,00 with IPI, 25 kg at 2,00 without.
    for (auto [item, produto, peso, preco] : {std::tuple{401, 1, 10, 30}, {402, 1, 5, 20}, {403, 2, 25, 2}})
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, CANCELADO) "
             "VALUES (" + std::to_string(item) + ", 40, " + std::to_string(produto) + ", 1, 1, " +
             std::to_string(peso) + ", " + std::to_string(preco) + ", 'P', 0)");
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(77); END;");
    const int nota = Scalar("SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 40")
                         .AsInteger();
    ASSERT_EQ(Scalar("SELECT IMPOSTO_DEBITADO FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE CODIGO_TIPO_IMPOSTO = 2 "
                     "AND SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota)).AsFloat(),
              20);

    for (const int recupera : {1, 0}) {
        SCOPED_TRACE(recupera);
        Exec("UPDATE KORVA.CONFIG_KORVA SET RECUPERA_IPI = " + std::to_string(recupera));
        for (const auto& a : ArquivosDe(pasta)) std::filesystem::remove(pasta / a);
        const auto arquivos = Gera({nota}, 1000);
        ASSERT_EQ(arquivos.size(), 1u);
        const auto r = LinhasDoArquivo(Le(arquivos[0]));
        if (recupera == 0) {
            EXPECT_EQ(RegistrosDe(r, "O"), std::vector<std::string>{});
            EXPECT_EQ(RegistrosDe(r, "O07"), std::vector<std::string>{});
            continue;
        }
        EXPECT_EQ(RegistrosDe(r, "O"), (std::vector<std::string>(3, "O| | | | |999|")));
        EXPECT_EQ(RegistrosDe(r, "O07"), (std::vector<std::string>{"O07|50|15.00|", "O07|50|5.00|"}));
        EXPECT_EQ(RegistrosDe(r, "O10"), (std::vector<std::string>{"O10|300.00|5.00|", "O10|100.00|5.00|"}));
        // the untaxed item under the framing code 999 it fits (an exemption, 52, is refused under it)
        EXPECT_EQ(RegistrosDe(r, "O08"), (std::vector<std::string>{"O08|53|"}));
        // The note's IPI is the items' and its total its products plus that IPI.
        const auto w02 = RegistrosDe(r, "W02");
        ASSERT_EQ(w02.size(), 1u);
        EXPECT_TRUE(w02[0].starts_with("W02|450.00|54.00|0.00|0.00|450.00|")) << w02[0];
        EXPECT_NE(w02[0].find("|20.00|"), std::string::npos) << w02[0];
        EXPECT_TRUE(w02[0].ends_with("|470.00|")) << w02[0];
    }
}

// A value of the NF-e views (text with a point) in cents; empty is none.
int64_t Centavos(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? int64_t{0} : static_cast<int64_t>(std::llround(std::stod(v.AsString()) * 100));
}

// The NF-e total (TOTAL_NOTA, t[8]) is its products less its discount plus
// its ST, freight, insurance, other, II and IPI, in the columns' order.
void TotalSomaAsParcelas(const std::vector<rtl::Variant>& t) {
    EXPECT_EQ(Centavos(t[8]), Centavos(t[0]) - Centavos(t[1]) + Centavos(t[2]) + Centavos(t[3]) + Centavos(t[4]) +
                                  Centavos(t[5]) + Centavos(t[6]) + Centavos(t[7]));
}

// The same of NF-e record `nfe` as the manager's view states it.
void TotalDoRegistroSomaAsParcelas(testsupport::ErpDatabase& erp, const std::string& nfe) {
    const auto n = erp.Rows("SELECT TOTAL_PRODUTOS, TOTAL_DESCONTO, TOTAL_ICMS_ST, TOTAL_FRETE, TOTAL_SEGURO, "
                            "TOTAL_OUTRAS, TOTAL_II, TOTAL_IPI, TOTAL_NOTA FROM KORVA_NFE.VW_NFE2 WHERE ID_NOTA_FISCAL = " + nfe);
    ASSERT_EQ(n.size(), 1u);
    TotalSomaAsParcelas(n[0]);
}

// Ten items of 10,05 billed at 12 % ICMS and 5 % IPI: each item's tax is
// its own base at the rate, 1,21 and 0,50 (the states check vICMS = vBC x
// pICMS item by item), and the note books their sums, 12,10 and 5,00, not
// the rate over the summed base (12,06 and 5,03); the items add up to the
// total, in the text and (ICMS) in the manager's record alike.
TEST_F(NFeGeracao, FaturadaComImpostosDosItensSomandoOTotalDaNota) {
    const int nota = FaturaItensDeUmKg(std::vector<const char*>(10, "10.05"), "5");
    for (auto [tipo, imposto] : {std::pair{1, 1210}, {2, 500}})
        EXPECT_EQ(Scalar("SELECT SUM(IMPOSTO_DEBITADO) * 100 FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE CODIGO_TIPO_IMPOSTO = " +
                         std::to_string(tipo) + " AND SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota))
                      .AsInteger(),
                  imposto)
            << tipo;
    const auto r = ArquivoDaNota(nota);
    const auto w02 = RegistrosDe(r, "W02");
    ASSERT_EQ(w02.size(), 1u);
    EXPECT_TRUE(w02[0].starts_with("W02|100.50|12.10|0.00|0.00|100.50|")) << w02[0];
    EXPECT_NE(w02[0].find("|5.00|"), std::string::npos) << w02[0];
    const std::pair<const char*, std::vector<std::string>> itens[] = {
        {"N02", std::vector<std::string>(10, "N02|0|00|3|10.05|12.00|1.21|")},
        {"O07", std::vector<std::string>(10, "O07|50|0.50|")},
        {"O10", std::vector<std::string>(10, "O10|10.05|5.00|")},
    };
    for (const auto& [registro, esperado] : itens) EXPECT_EQ(RegistrosDe(r, registro), esperado) << registro;
    // The note's NF-e record for the manager: items and header say the same.
    const std::string nfe = "(SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                            std::to_string(nota) + ")";
    for (const char* soma : {"SUM(VALOR_ICMS) * 100 FROM KORVA_NFE.ITEM_NOTA", "VALOR_ICMS * 100 FROM KORVA_NFE.NOTA_FISCAL"})
        EXPECT_EQ(Scalar(std::string("SELECT ") + soma + " WHERE ID_NOTA_FISCAL = " + nfe).AsInteger(), 1210) << soma;
}

// A note billed with an item taxed in full (000, its group's reduction
// not applying), one on a reduced base (020 less 20 %) and one of
// situation 90: each item's vBC is the base the taxation booked for it,
// none for the 90, and the items add up to the note's vBC_ICMS, as the tax
// service checks.
TEST_F(NFeGeracao, FaturadaComBasesDoIcmsDosItensSomandoADaNota) {
    ProdutosDeGrupos({{"000", "20"}, {"020", "20"}, {"090", "NULL"}}, "NULL");
    Exec("INSERT INTO KORVA.CONFIG_KORVA (RECUPERA_IPI, CONTROLA_FORMULARIO) VALUES (0, 0)");
    const int nota = FaturaUmPedido(77, 40, {{1, "1000"}, {2, "100"}, {3, "500"}});
    const auto r = ArquivoDaNota(nota);
    const auto w02 = RegistrosDe(r, "W02");
    ASSERT_EQ(w02.size(), 1u);
    EXPECT_TRUE(w02[0].starts_with("W02|1080.00|129.60|")) << w02[0];
    EXPECT_EQ(RegistrosDe(r, "N02"), std::vector<std::string>{"N02|0|00|3|1000.00|12.00|120.00|"});
    EXPECT_EQ(RegistrosDe(r, "N04"), std::vector<std::string>{"N04|0|20|3|20.00|80.00|12.00|9.60|"});
    // vBC is the 4th field of N02 and the 5th of N04 and N10
    const auto n10 = RegistrosDe(r, "N10");
    ASSERT_EQ(n10.size(), 1u);
    ASSERT_GE(CamposDe(n10[0]).size(), 6u) << n10[0];
    EXPECT_EQ(CamposDe(n10[0])[5], "0.00") << n10[0];
    int64_t soma = 0;
    for (const auto& [registro, campo] : {std::pair{"N02", 4}, {"N04", 5}, {"N10", 5}})
        for (const auto& n : RegistrosDe(r, registro)) soma += std::llround(std::stod(CamposDe(n).at(campo)) * 100);
    EXPECT_EQ(soma, std::llround(std::stod(CamposDe(w02[0]).at(1)) * 100)) << w02[0];
}

// Two items of 10,05 reduced by half: each states 5,03 (5,025 to the
// cent); the note books their sum, 10,06, not 10,05 from the exact sum.
TEST_F(NFeGeracao, FaturadaComBasesReduzidasDosItensSomandoADaNota) {
    ProdutosDeGrupos({{"020", "50"}, {"020", "50"}}, "NULL");
    Exec("INSERT INTO KORVA.CONFIG_KORVA (RECUPERA_IPI, CONTROLA_FORMULARIO) VALUES (0, 0)");
    const int nota = FaturaUmPedido(77, 40, {{1, "10.05"}, {2, "10.05"}});
    EXPECT_DOUBLE_EQ(Scalar("SELECT SUM(BASE_CALCULO) FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE CODIGO_TIPO_IMPOSTO = 1 "
                            "AND SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota)).AsFloat(),
                     10.06);
    const auto r = ArquivoDaNota(nota);
    const auto w02 = RegistrosDe(r, "W02");
    ASSERT_EQ(w02.size(), 1u);
    EXPECT_TRUE(w02[0].starts_with("W02|10.06|")) << w02[0];
    // each item's ICMS its own base at the rate, 0,60, the line's their sum
    EXPECT_EQ(RegistrosDe(r, "N04"), (std::vector<std::string>(2, "N04|0|20|3|50.00|5.03|12.00|0.60|")));
}

// Items of 205,00 and 12,00 billed with a freight of 15,00 the note's
// total charges, then a "Promocional" discount of 10,00 and the taxes
// generated again: each item's vBC is the base the taxation booked for it,
// net of its discount share (9,45 and 0,55) and with its freight share
// (14,17 and 0,83), reduced where its situation says, so that vICMS is vBC
// at the rate and the items add up to the note's vBC_ICMS.
TEST_F(NFeGeracao, FaturadaComDescontoEFreteBasesDosItensSaoAsTributadas) {
    struct Caso {
        const char* nome;
        const char* cst;
        const char* reducao;
        std::vector<std::string> itens;
        const char* totais;  // W02's vBC_ICMS and vICMS
    };
    const Caso casos[] = {
        {"taxed in full", "000", "NULL", {"N02|0|00|3|209.72|12.00|25.17|", "N02|0|00|3|12.28|12.00|1.47|"},
         "W02|222.00|26.64|"},
        {"reduced by half", "020", "50",
         {"N04|0|20|3|50.00|104.86|12.00|12.58|", "N04|0|20|3|50.00|6.14|12.00|0.74|"}, "W02|111.00|13.32|"},
    };
    Exec("INSERT INTO KORVA.CONFIG_KORVA (RECUPERA_IPI, CONTROLA_FORMULARIO) VALUES (0, 0)");
    Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET FRETE_VALOR_FIXO = 1");
    int romaneio = 80;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ProdutosDeGrupos({{c.cst, c.reducao}, {c.cst, c.reducao}}, "NULL");
        const int nota = FaturaUmPedido(romaneio, romaneio, {{1, "205"}, {2, "12"}}, "15");
        ++romaneio;
        const std::string n = std::to_string(nota);
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR) "
             "VALUES (KORVA_MAT.SQ_NOTA_SAIDA_DESCONTO.NEXTVAL, " + n + ", 'PR', 10)");
        Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO(" + n + "); END;");
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        const auto r = ArquivoDaNota(nota);
        const auto w02 = RegistrosDe(r, "W02");
        ASSERT_EQ(w02.size(), 1u);
        EXPECT_TRUE(w02[0].starts_with(c.totais)) << w02[0];
        EXPECT_EQ(RegistrosDe(r, c.cst == std::string("000") ? "N02" : "N04"), c.itens);
    }
}

// An item of a nature's variant (5101.5) goes on its NF-e record, and on
// its rebuild, as its CFOP's four whole digits, as the text states it:
// the record's CFOP holds four characters. Under substitution (35 %, 18 %)
// it keeps the ST its nature's line books: 100,00 x 135 % at 18 % less its
// own 12,00.
TEST_F(NFeGeracao, FaturadaComVarianteDaNaturezaGravaOCfopDoItem) {
    ProdutosDeGrupos({{"010", "NULL"}}, "NULL");
    Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET CODIGO_NATUREZA_OPERACAO = 5101.5, MVA_SUBSTITUICAO = 35, "
         "ALIQUOTA_SUBSTITUICAO = 18");
    Exec("INSERT INTO KORVA.CONFIG_KORVA (RECUPERA_IPI, CONTROLA_FORMULARIO) VALUES (0, 0)");
    const int nota = FaturaUmPedido(77, 40, {{1, "100"}});
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT I.BASE_ICMS_ST || '|' || I.VALOR_ICMS_ST FROM KORVA_NFE.ITEM_NOTA I, "
                                   "KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota) +
                                   " AND I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL")),
              "135|12.3");
    EXPECT_EQ(DoItemNFeERefeito(nota, "CFOP"), (std::pair<std::string, std::string>{"5101", "5101"}));
    const auto i = RegistrosDe(ArquivoDaNota(nota), "I");
    ASSERT_EQ(i.size(), 1u);
    EXPECT_EQ(CamposDe(i[0]).at(7), "5101") << i[0];
}

// Three items of 100,30 on one nature at 0,65 % PIS and 7,6 % COFINS: the
// note books ROUND(300,90 x 0,65 %) = 1,96 and ROUND(300,90 x 7,6 %) =
// 22,87, where each item's own share rounds to 0,65 and 7,62; the items
// state their line's tax, the cent left over on the first of the equal
// items, and add up to the note's PIS and COFINS.
TEST_F(NFeGeracao, FaturadaComPisECofinsDosItensSomandoOTotalDaNota) {
    const int nota = FaturaItensDeUmKg({"100.30", "100.30", "100.30"}, "NULL");
    // Billing's own taxation books ICMS and IPI lines only: the PIS and
    // COFINS lines are the ERP's, on the nature's base.
    for (auto [tipo, aliquota] : {std::pair{"3", "0.65"}, {"4", "7.6"}})
        Exec(std::string("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, "
                         "CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) "
                         "SELECT SEQUENCIAL_NOTA_SAIDA, ") + tipo + ", 1, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, " +
             aliquota + ", ROUND(BASE_CALCULO * " + aliquota + " / 100, 2) FROM KORVA_FIS.TRIBUTACAO_SAIDA "
             "WHERE CODIGO_TIPO_IMPOSTO = 1 AND SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
    const auto r = ArquivoDaNota(nota);
    const auto w02 = RegistrosDe(r, "W02");
    ASSERT_EQ(w02.size(), 1u);
    // vPIS and vCOFINS are the 11th and 12th fields of W02
    const auto campos = CamposDe(w02[0]);
    ASSERT_GE(campos.size(), 13u) << w02[0];
    const std::tuple<const char*, size_t, std::vector<std::string>> impostos[] = {
        {"Q02", 11, {"Q02|01|100.30|0.65|0.66|", "Q02|01|100.30|0.65|0.65|", "Q02|01|100.30|0.65|0.65|"}},
        {"S02", 12, {"S02|01|100.30|7.60|7.63|", "S02|01|100.30|7.60|7.62|", "S02|01|100.30|7.60|7.62|"}},
    };
    for (const auto& [registro, campo, esperado] : impostos) {
        SCOPED_TRACE(registro);
        const auto itens = RegistrosDe(r, registro);
        EXPECT_EQ(itens, esperado);
        int64_t soma = 0;
        for (const auto& i : itens) soma += std::llround(std::stod(CamposDe(i)[4]) * 100);
        EXPECT_EQ(soma, std::llround(std::stod(campos[campo]) * 100)) << w02[0];
    }
    EXPECT_EQ(campos[11], "1.96");
    EXPECT_EQ(campos[12], "22.87");
}

// The NF-e record of a billed note states its item's NCM from the
// product's fiscal classification (its code without dots, eight digits),
// as the note's text does, and so does the item's rebuild; the product's
// short printed class is not it. On the record, an NCM typed without its
// leading zero and with a blank after it is the same eight digits, the
// blank not taken for one.
TEST_F(NFeGeracao, FaturadaGravaONcmDaClassificacaoFiscalDoProduto) {
    ProdutosDeGrupos({{"000", "NULL"}}, "NULL");
    Exec("INSERT INTO KORVA.CONFIG_KORVA (RECUPERA_IPI, CONTROLA_FORMULARIO) VALUES (0, 0)");
    Exec("UPDATE KORVA_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = 23, CLASSIFICACAO_FISCAL = '23-A'");
    int romaneio = 77;
    for (const char* ncm : {"0201.30.00", "201.30.00 "}) {
        SCOPED_TRACE(ncm);
        Exec("DELETE FROM KORVA_FIS.CLASSIFICACAO_FISCAL");
        Exec(std::string("INSERT INTO KORVA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_CLASSIFICACAO, "
                         "CODIGO_NCM) VALUES (23, 23, '") + ncm + "')");
        const int nota = FaturaUmPedido(romaneio, romaneio == 77 ? 40 : romaneio, {{1, "30"}});
        EXPECT_EQ(DoItemNFeERefeito(nota, "NCM"), (std::pair<std::string, std::string>{"02013000", "02013000"}));
        if (romaneio++ != 77) continue;
        const auto i = RegistrosDe(ArquivoDaNota(nota), "I");
        ASSERT_EQ(i.size(), 1u);
        EXPECT_EQ(CamposDe(i[0]).at(4), "02013000") << i[0];
    }
}

// 1.234,567 kg at 12,35 less 3,5 %: the record's unit price is the net
// price to the ten decimals the NF-e takes (11,91775), so that its
// quantity at that price is its value, 14.713,26, within the cent the tax
// service allows; four decimals (11,9178) would state 14.713,29. The
// billed record, its view and the item's rebuild alike.
// Note 11 weighs 10 kg net and 10,456 kg gross: the parameter's decimals
// round the weights, the record always writes three (the NF-e's weight
// takes three decimals or none), at most three of them count.
TEST_F(NFeGeracao, PesosDoTransporteArredondadosAsCasasDoParametroComTresDecimais) {
    for (auto [casas, x26] : {std::pair{"1", "X26| | | | |10.000|10.500|"}, {"0", "X26| | | | |10.000|10.000|"},
                              {"5", "X26| | | | |10.000|10.456|"}, {"NULL", "X26| | | | |10.000|10.456|"}}) {
        Exec(std::string("UPDATE KORVA_VEN.PARAMETROS SET CASA_DECIMAL_PESO_NFE = ") + casas);
        for (const auto& e : std::filesystem::directory_iterator(pasta)) std::filesystem::remove(e.path());
        EXPECT_EQ(RegistrosDe(ArquivoDaNota(11), "X26"), std::vector<std::string>{x26}) << casas;
    }
}

TEST_F(NFeGeracao, RegistroDaNotaTemOPrecoLiquidoComDezDecimais) {
    Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET PESO = 1234.567, VALOR_UNITARIO = 12.35, DESCONTO = 3.5, "
         "VALOR_TOTAL = 14713.26 WHERE SEQUENCIAL_NOTA_SAIDA = 11");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 11");
    const std::string item = "SELECT I.QUANTIDADE_COMERCIAL, I.VALOR_UNITARIO, I.VALOR_UNITARIO_COMERCIAL, "
                             "I.VALOR_UNITARIO_TRIBUTAVEL, I.VALOR_TOTAL FROM KORVA_NFE.ITEM_NOTA I, "
                             "KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = 11 AND I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL";
    const testsupport::RowSet esperado{{1234.567, 11.91775, 11.91775, 11.91775, 14713.26}};
    Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.GERAR_NFE(11, 'F', 1); END;");
    EXPECT_EQ(Rows(item), esperado);
    EXPECT_EQ(Rows("SELECT V.VALOR_UNITARIO_COMERCIAL, V.VALOR_UNITARIO_TRIBUTAVEL FROM KORVA_NFE.VW_ITEM_NFE2 V, "
                   "KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = 11 AND V.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL"),
              (testsupport::RowSet{{"11.9177500000", "11.9177500000"}}));
    Exec("BEGIN KORVA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(11, 'F', 1); END;");
    EXPECT_EQ(Rows(item), esperado);
}

// A nature described past the record's 60 characters and a recipient and
// carrier whose names, street, district and town run past the NF-e's 60:
// the list is billed, the record and its view cut each to the first 60,
// as the NF-e takes them.
TEST_F(NFeGeracao, FaturadaCortaOsTextosLongosAoTamanhoDaNFe) {
    ProdutosDeGrupos({{"000", "NULL"}}, "NULL");
    Exec("INSERT INTO KORVA.CONFIG_KORVA (RECUPERA_IPI, CONTROLA_FORMULARIO) VALUES (0, 0)");
    const std::string natureza = "VENDA DE PRODUCAO DO ESTABELECIMENTO EM OPERACAO COM SUBSTITUICAO TRIBUTARIA";
    const std::string longo(90, 'X');
    auto corta = [](const std::string& s) { return s.substr(0, 60); };
    Exec("INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, DESCRICAO) VALUES (5101, "
         "'SA', '" + natureza + "')");
    Exec("UPDATE KORVA_FIN.CLIENTE SET RAZAO_SOCIAL = 'R" + longo + "', ENDERECO = 'C" + longo + "', CIDADE = 'M" +
         longo + "' WHERE CODIGO_CLIENTE = 7");
    Exec("UPDATE KORVA_VEN.ENTIDADE SET ENDERECO = 'E" + longo + "', BAIRRO = 'B" + longo + "', CIDADE = NULL "
         "WHERE ID_ENTIDADE = 70");
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ENDERECO, CIDADE, UF) VALUES (71, 'T" + longo + "', 'L" +
         longo + "', 'MARINGA', 'PR')");
    Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET ID_ENTIDADE = 71 WHERE SEQUENCIAL_TRANSPORTADORA = 3");
    Exec("UPDATE KORVA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 3 WHERE SEQUENCIAL_ROMANEIO = 77");
    const int nota = FaturaUmPedido(77, 40, {{1, "30"}});
    ASSERT_NE(nota, 0);
    const std::string registro = " FROM KORVA_NFE.NOTA_FISCAL F, KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = " +
                                 std::to_string(nota) + " AND F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL";
    EXPECT_EQ(Rows("SELECT N.DESCRICAO_NATUREZA_OPERACAO, F.NATUREZA_OPERACAO, F.LOGRADOURO_DEST, F.BAIRRO_DEST, "
                   "F.MUNICIPIO_DEST" + registro),
              (testsupport::RowSet{{natureza, corta(natureza), corta("E" + longo), corta("B" + longo), corta("M" + longo)}}));
    EXPECT_EQ(Rows("SELECT V.NATUREZA_OPERACAO, V.DEST_NOME, V.TRANSP_NOME, V.TRANSP_ENDERECO FROM KORVA_NFE.VW_NFE2 V, "
                   "KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota) +
                   " AND V.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL"),
              (testsupport::RowSet{{corta(natureza), corta("R" + longo), corta("T" + longo), corta("L" + longo)}}));
}

// Six boxes at 24,90 of 16,674 to 23,459 kg: the item's 3.002,17 goes to
// the rows by their weight cent by cent, the cents left to the rows that
// lost most to the rounding, so that each row states its weight at the
// price within a cent and the rows add up to the item; the last box no
// longer takes the earlier boxes' rounding (584,14 for 584,13).
TEST_F(NFeGeracao, FaturadaComCaixasDaACadaLinhaOSeuPesoAoPreco) {
    ProdutosDeGrupos({{"000", "NULL"}}, "NULL");
    Exec("INSERT INTO KORVA.CONFIG_KORVA (RECUPERA_IPI, CONTROLA_FORMULARIO) VALUES (0, 0)");
    Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
         "SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (40, 40, " + empresa + ", 7, 1, 'A', 77)");
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
         "QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, CANCELADO) "
         "VALUES (401, 40, 1, 6, 6, 120.569, 24.90, 'P', 0)");
    const char* pesos[] = {"16.674", "20.613", "19.337", "22.841", "17.645", "23.459"};
    for (int c = 1; c <= 6; ++c)
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, "
             "NUMERO_CAIXA) VALUES (" + std::to_string(c) + ", 401, '90" + std::to_string(c) + "', " + pesos[c - 1] +
             ", " + std::to_string(c) + ")");
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(77); END;");
    const int nota = Scalar("SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 40").AsInteger();
    std::vector<std::string> linhas;
    int64_t soma = 0;
    for (const auto& i : RegistrosDe(ArquivoDaNota(nota), "I")) {
        const auto c = CamposDe(i);
        ASSERT_GE(c.size(), 12u) << i;
        linhas.push_back(c[9] + "|" + c[10] + "|" + c[11]);
        const int64_t vProd = std::llround(std::stod(c[11]) * 100);
        EXPECT_LE(std::abs(std::stod(c[9]) * std::stod(c[10]) * 100 - static_cast<double>(vProd)), 1.0) << i;
        soma += vProd;
    }
    EXPECT_EQ(linhas, (std::vector<std::string>{"16.6740|24.9000|415.18", "20.6130|24.9000|513.27",
                                                "19.3370|24.9000|481.49", "22.8410|24.9000|568.74",
                                                "17.6450|24.9000|439.36", "23.4590|24.9000|584.13"}));
    EXPECT_EQ(soma, 300217);
}

// A billing description of 130 characters, with accents and "&", past the
// NF-e item's 120: the list is billed and the item rebuilt, the record's
// item holding the first 120, as its column and the NF-e take them,
// instead of the billing stopping with ORA-12899 and the note without NF-e.
TEST_F(NFeGeracao, FaturadaCortaADescricaoDoItemAoTamanhoDaNFe) {
    ProdutosDeGrupos({{"000", "NULL"}}, "NULL");
    Exec("INSERT INTO KORVA.CONFIG_KORVA (RECUPERA_IPI, CONTROLA_FORMULARIO) VALUES (0, 0)");
    std::string corte;
    for (int i = 0; i < 10; ++i) corte += "PEÇA & SUÍNO";  // 12 characters each
    Exec("UPDATE KORVA_VEN.PRODUTO SET DESCRICAO_FATURAMENTO = '" + corte + " DESOSSADO' WHERE SEQUENCIAL_PRODUTO = 1");
    const int nota = FaturaUmPedido(77, 40, {{1, "30"}});
    ASSERT_NE(nota, 0);
    EXPECT_EQ(DoItemNFeERefeito(nota, "DESCRICAO"), (std::pair<std::string, std::string>{corte, corte}));
}

// An issuer, customer and carrier whose names and streets run past the
// NF-e's 60 characters, accents and all, and a billing description of 118
// characters: the billed note's text file carries the first 60 characters
// of each name and street, the carrier's street with its number joined
// first, and an item description that leaves room for its quantity within
// the 120, as the emitter takes them against the layout. With 1.000
// characters of body observations and ICMS groups whose observations fill
// the extra text's 4.344, the complementary information is the note's own
// parts followed by the extra text, cut to the layout's 5.000.
TEST_F(NFeGeracao, TextoDaFaturadaCortaOsTextosAoTamanhoDoLeiaute) {
    ProdutosDeGrupos({{"000", "NULL"}, {"000", "NULL"}}, "NULL");
    for (const char* grupo : {"1", "2"})
        Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = '" + std::string(grupo) +
             rtl::DupeString(" ICMS DIFERIDO", 180) + "' WHERE SEQUENCIAL_GRUPO_ICMS = " + grupo);
    Exec("INSERT INTO KORVA.CONFIG_KORVA (RECUPERA_IPI, CONTROLA_FORMULARIO) VALUES (0, 0)");
    // 76 characters: the letter, then "AÇÃO " fifteen times.
    auto longo = [](const std::string& letra) {
        std::string s = letra;
        for (int i = 0; i < 15; ++i) s += "AÇÃO ";
        return s;
    };
    const std::string ruaDaTransportadora = rtl::Copy(longo("L"), 1, 57);
    Exec("UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = '" + longo("F") + "', ENDERECO = '" + longo("R") + "'");
    Exec("UPDATE KORVA_FIN.CLIENTE SET RAZAO_SOCIAL = '" + longo("C") + "', ENDERECO = '" + longo("E") +
         "' WHERE CODIGO_CLIENTE = 7");
    Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET RAZAO_SOCIAL = '" + longo("T") + "' WHERE SEQUENCIAL_TRANSPORTADORA = 3");
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ENDERECO, NUMERO, CIDADE, UF) VALUES (71, 'TRANS', '" +
         ruaDaTransportadora + "', '1234', 'MARINGA', 'PR')");
    Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET ID_ENTIDADE = 71 WHERE SEQUENCIAL_TRANSPORTADORA = 3");
    Exec("UPDATE KORVA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 3 WHERE SEQUENCIAL_ROMANEIO = 77");
    // the towns of the issuer and the customer too
    Exec("UPDATE KORVA_FIN.CIDADE SET DESCRICAO = '" + longo("M") + "'");
    const std::string descricao = longo("D") + rtl::Copy(longo("P"), 1, 42);
    Exec("UPDATE KORVA_VEN.PRODUTO SET DESCRICAO_FATURAMENTO = '" + descricao + "' WHERE SEQUENCIAL_PRODUTO = 1");
    const int nota = FaturaUmPedido(77, 40, {{1, "30"}, {2, "30"}});
    ASSERT_NE(nota, 0);
    // The body observations as the note's observation screen writes them.
    const std::string corpo = rtl::DupeString("Conservação ", 83) + "frio";
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = '" + corpo + "' WHERE SEQUENCIAL_NOTA_SAIDA = " +
         std::to_string(nota));
    const auto r = ArquivoDaNota(nota);
    struct Caso {
        const char* registro;
        size_t campo;        // counted from the record's id
        std::string inicio;  // what the field begins with
        int tamanho;         // its characters
    };
    // The file writes the letters without their accents.
    auto ate60 = [](const std::string& s) { return rtl::RemoveAccents(rtl::Copy(s, 1, 60)); };
    const std::vector<Caso> casos = {
        {"C", 1, ate60(longo("F")), 60}, {"C05", 1, ate60(longo("R")), 60},
        {"E", 1, ate60(longo("C")), 60}, {"E05", 1, ate60(longo("E")), 60},
        {"X03", 1, ate60(longo("T")), 60}, {"X03", 3, ate60(ruaDaTransportadora + " 1234"), 60},
        {"C05", 6, "", 60}, {"E05", 6, ate60(longo("M")), 60},
        {"I", 3, rtl::RemoveAccents(rtl::Copy(descricao, 1, 116)) + " (1)", 120},
        {"Z", 2, "Romaneio: 77. Nro pedido: 40. Motorista: JOAO MOTORISTA. Nro lacre: L9. " +
                     rtl::RemoveAccents(corpo) + ". ", 5000}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.registro) + " " + std::to_string(c.campo));
        const auto registros = RegistrosDe(r, c.registro);
        ASSERT_FALSE(registros.empty());
        const auto campos = CamposDe(registros[0]);
        ASSERT_GT(campos.size(), c.campo) << registros[0];
        const std::string campo = rtl::FromAnsi(campos[c.campo]);
        EXPECT_EQ(rtl::Length(campo), c.tamanho) << campo;
        EXPECT_EQ(rtl::Copy(campo, 1, rtl::Length(c.inicio)), c.inicio) << campo;
    }
}

// A list billed with its boxes: 20 kg at 10,00 in boxes of 12 and 8 kg,
// 10 kg at 3,33 in boxes of 3,333, 3,333 and 3,334 kg, and 3 boxes of a
// product sold by the box at 20,00 (12 % ICMS, 5 % IPI, 1,65 % PIS, 7,6 %
// COFINS).
// A weighed item gives a row per box with the box's weight and its share
// of the item's value and taxes, the cents rounding left going to the boxes
// it cut most (the IPI's 1,67 of boxes 3,333, 3,333 and 3,334 kg as 0,56,
// 0,55 and 0,56), so that the rows add up to the item and the note's items to its totals;
// the unit item gives one row, its quantity and value once.
TEST_F(NFeGeracao, FaturadaComCaixasRepartePorPesoOValorEOsImpostosDoItem) {
    ProdutosDeGrupos({{"000", "NULL"}}, "5");
    Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_UNIDADE_MEDIDA, "
         "DESCRICAO_FATURAMENTO, SEQUENCIAL_GRUPO_ICMS) VALUES (2, 20, 'CX', 'CAIXA DE CORTES', 1)");
    Exec("INSERT INTO KORVA.CONFIG_KORVA (RECUPERA_IPI, CONTROLA_FORMULARIO) VALUES (1, 0)");
    Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
         "SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (40, 40, " + empresa + ", 7, 1, 'A', 77)");
    struct Item {
        int item, produto;
        const char *quantidade, *peso, *preco, *unidade;
        std::vector<const char*> caixas;
    };
    const Item itens[] = {{401, 1, "2", "20", "10", "P", {"12", "8"}},
                          {402, 1, "3", "10", "3.33", "P", {"3.333", "3.333", "3.334"}},
                          {403, 2, "3", "30", "20", "U", {"10", "10", "10"}}};
    int caixa = 0;
    for (const Item& i : itens) {
        const std::string id = std::to_string(i.item);
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, CANCELADO) "
             "VALUES (" + id + ", 40, " + std::to_string(i.produto) + ", " + i.quantidade + ", " + i.quantidade +
             ", " + i.peso + ", " + i.preco +
             ", '" + i.unidade + "', 0)");
        for (const char* peso : i.caixas) {
            const std::string c = std::to_string(++caixa);
            Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, "
                 "NUMERO_CAIXA) VALUES (" + c + ", " + id + ", '90" + c + "', " + peso + ", " + c + ")");
        }
    }
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(77); END;");
    const std::string nota =
        Scalar("SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 40").AsString();
    ASSERT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE L, KORVA_VEN.ITEM_SAIDA_PRODUTO I "
                     "WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO AND I.SEQUENCIAL_NOTA_SAIDA = " + nota)
                  .AsInteger(),
              8);
    // The PIS and COFINS lines are the ERP's, on the nature's base.
    for (auto [tipo, aliquota] : {std::pair{"3", "1.65"}, {"4", "7.6"}})
        Exec(std::string("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, "
                         "CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) "
                         "SELECT SEQUENCIAL_NOTA_SAIDA, ") + tipo + ", 1, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, " +
             aliquota + ", ROUND(BASE_CALCULO * " + aliquota + " / 100, 2) FROM KORVA_FIS.TRIBUTACAO_SAIDA "
             "WHERE CODIGO_TIPO_IMPOSTO = 1 AND SEQUENCIAL_NOTA_SAIDA = " + nota);
    const auto r = ArquivoDaNota(std::stoi(nota));

    EXPECT_EQ(RegistrosDe(r, "H"),
              (std::vector<std::string>{"H|1| |", "H|2| |", "H|3| |", "H|4| |", "H|5| |", "H|6| |"}));
    // qCom, vUnCom, vProd and qTrib of each row
    std::vector<std::string> quantidades;
    for (const auto& i : RegistrosDe(r, "I")) {
        const auto c = CamposDe(i);
        ASSERT_GE(c.size(), 15u) << i;
        quantidades.push_back(c[9] + "|" + c[10] + "|" + c[11] + "|" + c[14]);
    }
    EXPECT_EQ(quantidades, (std::vector<std::string>{"12.0000|10.0000|120.00|12.0000", "8.0000|10.0000|80.00|8.0000",
                                                     "3.3330|3.3300|11.10|3.3330", "3.3330|3.3300|11.10|3.3330",
                                                     "3.3340|3.3300|11.10|3.3340", "3.0000|20.0000|60.00|3.0000"}));
    const std::pair<const char*, std::vector<std::string>> impostos[] = {
        {"N02",
         {"N02|0|00|3|120.00|12.00|14.40|", "N02|0|00|3|80.00|12.00|9.60|", "N02|0|00|3|11.10|12.00|1.33|",
          "N02|0|00|3|11.10|12.00|1.33|", "N02|0|00|3|11.10|12.00|1.34|", "N02|0|00|3|60.00|12.00|7.20|"}},
        {"O07", {"O07|50|6.00|", "O07|50|4.00|", "O07|50|0.56|", "O07|50|0.55|", "O07|50|0.56|", "O07|50|3.00|"}},
        {"O10",
         {"O10|120.00|5.00|", "O10|80.00|5.00|", "O10|11.10|5.00|", "O10|11.10|5.00|", "O10|11.10|5.00|",
          "O10|60.00|5.00|"}},
        {"Q02",
         {"Q02|01|120.00|1.65|1.98|", "Q02|01|80.00|1.65|1.32|", "Q02|01|11.10|1.65|0.18|", "Q02|01|11.10|1.65|0.18|",
          "Q02|01|11.10|1.65|0.19|", "Q02|01|60.00|1.65|0.99|"}},
        {"R02",
         {"R02|120.00|1.65|", "R02|80.00|1.65|", "R02|11.10|1.65|", "R02|11.10|1.65|", "R02|11.10|1.65|",
          "R02|60.00|1.65|"}},
        {"S02",
         {"S02|01|120.00|7.60|9.12|", "S02|01|80.00|7.60|6.08|", "S02|01|11.10|7.60|0.84|", "S02|01|11.10|7.60|0.84|",
          "S02|01|11.10|7.60|0.85|", "S02|01|60.00|7.60|4.56|"}},
    };
    for (const auto& [registro, esperado] : impostos) EXPECT_EQ(RegistrosDe(r, registro), esperado) << registro;

    // The note's totals are the sums of its rows: vBC_ICMS, vICMS, vProd,
    // vIPI, vPIS and vCOFINS of W02 against the rows' fields.
    const auto w02 = RegistrosDe(r, "W02");
    ASSERT_EQ(w02.size(), 1u);
    const auto total = CamposDe(w02[0]);
    ASSERT_GE(total.size(), 13u) << w02[0];
    EXPECT_TRUE(w02[0].starts_with("W02|293.30|35.20|0.00|0.00|293.30|")) << w02[0];
    for (const auto& [registro, campo, w] : {std::tuple{"N02", 4, 1}, {"N02", 6, 2}, {"I", 11, 5}, {"O07", 2, 10},
                                             {"Q02", 4, 11}, {"S02", 4, 12}}) {
        int64_t soma = 0;
        for (const auto& l : RegistrosDe(r, registro)) soma += std::llround(std::stod(CamposDe(l).at(campo)) * 100);
        EXPECT_EQ(soma, std::llround(std::stod(total[w]) * 100)) << registro << " " << campo << " " << w02[0];
    }
}

// A list billed with freight charged to the customer and IPI, and one whose
// category leaves the freight out of the note's total (without IPI): the
// manager's NF-e record states the freight and IPI the note's total carries,
// its items share them (freight by value, each cut to the cent and the
// cents left by the largest remainder: 2,51, 2,50 and 4,99 of 10,00 over
// 10,05, 10,05 and 20,00; the IPI on each value with its freight, 12,56,
// 12,55 and 24,99 at 5 % = 0,63, 0,63 and 1,25), and its total is the sum
// of its parts, as the tax service checks.
TEST_F(NFeGeracao, FaturadaComFreteEIpiTotalDaNFeSomaSuasParcelas) {
    Exec("UPDATE KORVA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 1");
    Exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
         "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA) VALUES (1, 1, 4, '000', 5101, 12)");
    Exec("INSERT INTO KORVA.CONFIG_KORVA (RECUPERA_IPI, CONTROLA_FORMULARIO) VALUES (1, 0)");
    struct Caso {
        const char* nome;
        int freteFixo;
        const char* ipi;
        const char* cst;
        const char* mvaESubstituicao;  // of the ICMS group
        int64_t frete, totalIpi, totalSt;  // cents the NF-e states
        std::vector<std::string> fretes, cstIpi, sts;
        std::vector<std::string> ipiDosItens;  // the note's items: IPI rate | value, as printed
    };
    // With substitution (40 % margin, 18 %) each item's is its base to the
    // cent at 18 % less its own ICMS, 2,53 - 1,21 and 5,04 - 2,40, and the
    // note's line their sum, 5,28.
    const Caso casos[] = {
        {"freight in the total, 5 % IPI", 1, "5", "000", "NULL, NULL", 1000, 251, 0, {"2.51", "2.50", "4.99"},
         {"50|07", "50|07", "50|07"}, {"", "", ""}, {"5|.63", "5|.63", "5|1.25"}},
        {"freight out of the total, no IPI", 0, "NULL", "000", "NULL, NULL", 0, 0, 0, {"", "", ""}, {"53|", "53|", "53|"},
         {"", "", ""}, {"0|0", "0|0", "0|0"}},
        {"substitution on one nature and rate", 0, "NULL", "010", "40, 18", 0, 0, 528, {"", "", ""},
         {"53|", "53|", "53|"}, {"1.32", "1.32", "2.64"}, {"0|0", "0|0", "0|0"}},
    };
    int romaneio = 80;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string r = std::to_string(romaneio++);
        Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET FRETE_VALOR_FIXO = " + std::to_string(c.freteFixo));
        Exec(std::string("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET (ALIQUOTA_IPI, CODIGO_SITUACAO_TRIBUTARIA, "
                         "MVA_SUBSTITUICAO, ALIQUOTA_SUBSTITUICAO) = (SELECT ") +
             c.ipi + ", '" + c.cst + "', " + c.mvaESubstituicao + " FROM DUAL)");
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (" + r + ", " + empresa + ")");
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, SEQUENCIAL_ROMANEIO, TIPO_FRETE, VALOR_FRETE) VALUES (" + r + ", " +
             r + ", " + empresa + ", 7, 1, 'A', " + r + ", 'C', 10)");
        int item = 0;
        for (const char* preco : {"10.05", "10.05", "20"})
            Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                 "QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, CANCELADO) "
                 "VALUES (" + r + std::to_string(++item) + ", " + r + ", 1, 1, 1, 1, " + preco + ", 'P', 0)");
        Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(" + r + "); END;");
        const std::string nfe = "(SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = " + r + ")";
        const auto n = Rows("SELECT TOTAL_PRODUTOS, TOTAL_DESCONTO, TOTAL_ICMS_ST, TOTAL_FRETE, TOTAL_SEGURO, "
                            "TOTAL_OUTRAS, TOTAL_II, TOTAL_IPI, TOTAL_NOTA, TOTAL_ICMS FROM KORVA_NFE.VW_NFE2 "
                            "WHERE ID_NOTA_FISCAL = " + nfe);
        ASSERT_EQ(n.size(), 1u);
        const auto& t = n[0];
        TotalSomaAsParcelas(t);
        EXPECT_EQ(Centavos(t[3]), c.frete);
        EXPECT_EQ(Centavos(t[7]), c.totalIpi);
        // The items add up to the header.
        int64_t produtos = 0, fretes = 0, ipi = 0, icms = 0, st = 0;
        std::vector<std::string> freteDosItens, cstIpi, sts;
        for (const auto& i : Rows("SELECT VALOR_TOTAL, VALOR_FRETE, VALOR_IPI, VALOR_ICMS, CST_IPI || '|' || GRUPO_IPI, "
                                  "VALOR_ICMS_ST FROM KORVA_NFE.VW_ITEM_NFE2 WHERE ID_NOTA_FISCAL = " + nfe +
                                  " ORDER BY ID_ITEM_NOTA")) {
            produtos += Centavos(i[0]);
            fretes += Centavos(i[1]);
            ipi += Centavos(i[2]);
            icms += Centavos(i[3]);
            st += Centavos(i[5]);
            freteDosItens.push_back(rtl::VarToStr(i[1]));
            cstIpi.push_back(rtl::VarToStr(i[4]));
            sts.push_back(rtl::VarToStr(i[5]));
        }
        EXPECT_EQ(Centavos(t[2]), c.totalSt);
        EXPECT_EQ(st, Centavos(t[2]));
        EXPECT_EQ(sts, c.sts);
        EXPECT_EQ(produtos, Centavos(t[0]));
        EXPECT_EQ(fretes, Centavos(t[3]));
        EXPECT_EQ(ipi, Centavos(t[7]));
        EXPECT_EQ(icms, Centavos(t[9]));
        EXPECT_EQ(freteDosItens, c.fretes);
        EXPECT_EQ(cstIpi, c.cstIpi);
        // The note's own items carry the IPI their NF-e items state, for
        // the layouts that print it.
        std::vector<std::string> ipiDosItens;
        for (const auto& i : Rows("SELECT I.ALIQUOTA_IPI || '|' || I.VALOR_IPI FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, "
                                  "KORVA_MAT.NOTA_SAIDA N WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA "
                                  "AND N.SEQUENCIAL_PEDIDO = " + r + " ORDER BY I.ID_ITEM_SAIDA_PRODUTO"))
            ipiDosItens.push_back(rtl::VarToStr(i[0]));
        EXPECT_EQ(ipiDosItens, c.ipiDosItens);
    }
}

// A list billed with items under substitution (CST 10, 12 % ICMS, 18 %
// ST): each item's ST base is its value with its IPI and its share of the
// freight the note's total adds, raised by the margin, to the cent as its
// NF-e item states it, and its ST that base at the rate less its own ICMS;
// the note's ST line books their sums, so the items add up to the line,
// the record's header and the note's total.
TEST_F(NFeGeracao, FaturadaComSubstituicaoDeCadaItem) {
    struct Caso {
        const char* nome;
        std::vector<const char*> precos;
        const char *mva, *ipi, *frete;
        std::vector<std::string> itens;  // each NF-e item's ST base | ST
        const char* linha;               // the note's ST line: base | ST
    };
    const Caso casos[] = {
        // 10,01 x 135 % = 13,5135 each: 13,51 at 18 % = 2,43 less 1,20
        {"two items rounded apart", {"10.01", "10.01"}, "35", "NULL", nullptr, {"13.51|1.23", "13.51|1.23"}, "27.02|2.46"},
        // (1.000,00 + 100,00 of IPI) x 130 % at 18 % = 257,40 less 120,00
        {"the IPI in the base", {"1000"}, "30", "10", nullptr, {"1430|137.4"}, "1430|137.4"},
        // (1.000,00 + 105,00 of IPI on the value with the freight + 50,00 of
        // freight) x 130 % = 1.501,50, at 18 % = 270,27 less 126,00, its own
        // ICMS on the value with the freight
        {"the IPI and the freight in the base", {"1000"}, "30", "10", "50", {"1501.5|144.27"}, "1501.5|144.27"},
    };
    Exec("INSERT INTO KORVA.CONFIG_KORVA (RECUPERA_IPI, CONTROLA_FORMULARIO) VALUES (1, 0)");
    int romaneio = 80;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ProdutosDeGrupos(std::vector<std::pair<const char*, const char*>>(c.precos.size(), {"010", "NULL"}), c.ipi);
        Exec(std::string("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET MVA_SUBSTITUICAO = ") + c.mva + ", ALIQUOTA_SUBSTITUICAO = 18");
        Exec(std::string("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET FRETE_VALOR_FIXO = ") + (c.frete ? "1" : "0"));
        std::vector<std::pair<int, const char*>> itens;
        for (const char* preco : c.precos) itens.push_back({static_cast<int>(itens.size()) + 1, preco});
        const int r = romaneio++;
        const std::string nota = std::to_string(FaturaUmPedido(r, r, itens, c.frete));
        const std::string nfe = "(SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + nota + ")";
        std::vector<std::string> st;
        for (const auto& i : Rows("SELECT BASE_ICMS_ST || '|' || VALOR_ICMS_ST FROM KORVA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = " +
                                  nfe + " ORDER BY ID_ITEM_NOTA"))
            st.push_back(rtl::VarToStr(i[0]));
        EXPECT_EQ(st, c.itens);
        EXPECT_EQ(rtl::VarToStr(Scalar("SELECT BASE_CALCULO || '|' || IMPOSTO_DEBITADO FROM KORVA_FIS.TRIBUTACAO_SAIDA "
                                       "WHERE CODIGO_TIPO_IMPOSTO = 1 AND CODIGO_TIPO_TRIBUTACAO = 5 "
                                       "AND SEQUENCIAL_NOTA_SAIDA = " + nota)),
                  c.linha);
        EXPECT_EQ(rtl::VarToStr(Scalar("SELECT VALOR_BASE_ICMS_ST || '|' || VALOR_ICMS_ST FROM KORVA_NFE.NOTA_FISCAL "
                                       "WHERE ID_NOTA_FISCAL = " + nfe)),
                  c.linha);
        TotalDoRegistroSomaAsParcelas(erp, nfe);
    }
}

// A meat plant bills 1.000,00 at 10 % IPI and 12 % ICMS, its category
// charging the customer 50,00 of freight, or without freight with 100,00
// taken off in the note screen and taxed again with "Gerar": the IPI is due
// on the operation's value, the item's with the freight charged and without
// the unconditional discount (1.050,00 and 900,00), so each item, the
// note's total, the record and the NF-e text state 105,00 and 90,00, and
// under substitution (40 % margin, 18 %) the IPI's share of the ST base
// follows: (1.000,00 + 105,00 + 50,00) x 140 % = 1.617,00, at 18 % less
// 126,00 = 165,06. The IPI is out of the own ICMS base between
// contributors only: for a customer without state registration it is in,
// (1.050,00 + 105,00) x 12 % = 138,60, and the base 1.100,00 without
// freight and 990,00 with the discount.
TEST_F(NFeGeracao, FaturadaComIpiSobreOValorDaOperacao) {
    struct Caso {
        const char* nome;
        const char* ie;      // the customer's state registration
        const char* cst;
        const char* frete;   // charged to the customer by the category, none without
        double desconto;     // typed in the note screen after billing (0: none)
        std::string item;    // the note's item: ICMS base | IPI base | IPI | ICMS
        std::string nota;    // the note: IPI | total
        std::vector<std::string> icms;  // the text's N02 or N03
        std::string o07, o10, w02, vnf;  // the text's IPI, its totals' start and end
        std::string registro;           // the record's item: ICMS base | IPI base | IPI | ST base | ST
    };
    const Caso casos[] = {
        {"contributor, freight, substitution", "'9012345'", "010", "50", 0, "1050|1050|105|126", "105|1320.06",
         {"N03|0|10|3|1050.00|12.00|126.00|4| | |1617.00|18.00|165.06|"}, "O07|50|105.00|", "O10|1050.00|10.00|",
         "W02|1050.00|126.00|1617.00|165.06|1000.00|", "|1320.06|", "1050|1050|105|1617|165.06"},
        {"contributor, a note discount", "'9012345'", "000", nullptr, 100, "900|900|90|108", "90|990",
         {"N02|0|00|3|900.00|12.00|108.00|"}, "O07|50|90.00|", "O10|900.00|10.00|",
         "W02|900.00|108.00|0.00|0.00|1000.00|", "|990.00|", "900|900|90||"},
        {"without registration, freight", "NULL", "000", "50", 0, "1155|1050|105|138.6", "105|1155",
         {"N02|0|00|3|1155.00|12.00|138.60|"}, "O07|50|105.00|", "O10|1050.00|10.00|",
         "W02|1155.00|138.60|0.00|0.00|1000.00|", "|1155.00|", "1155|1050|105||"},
        {"without registration, neither freight nor discount", "NULL", "000", nullptr, 0, "1100|1000|100|132",
         "100|1100", {"N02|0|00|3|1100.00|12.00|132.00|"}, "O07|50|100.00|", "O10|1000.00|10.00|",
         "W02|1100.00|132.00|0.00|0.00|1000.00|", "|1100.00|", "1100|1000|100||"},
        {"without registration, a note discount", "NULL", "000", nullptr, 100, "990|900|90|118.8", "90|990",
         {"N02|0|00|3|990.00|12.00|118.80|"}, "O07|50|90.00|", "O10|900.00|10.00|",
         "W02|990.00|118.80|0.00|0.00|1000.00|", "|990.00|", "990|900|90||"},
    };
    Exec("INSERT INTO KORVA.CONFIG_KORVA (RECUPERA_IPI, CONTROLA_FORMULARIO) VALUES (1, 0)");
    int romaneio = 80;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ProdutosDeGrupos({{c.cst, "NULL"}}, "10");
        Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET MVA_SUBSTITUICAO = 40, ALIQUOTA_SUBSTITUICAO = 18");
        Exec(std::string("UPDATE KORVA_FIN.CLIENTE SET INSCRICAO_ESTADUAL = ") + c.ie + " WHERE CODIGO_CLIENTE = 7");
        Exec(std::string("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET FRETE_VALOR_FIXO = ") + (c.frete ? "1" : "0"));
        const int r = romaneio++;
        const std::string nota = std::to_string(FaturaUmPedido(r, r, {{1, "1000"}}, c.frete));
        const std::string nfe =
            Scalar("SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + nota).AsString();
        if (c.desconto > 0) {
            // as the note screen stores it, then "Gerar" and "&Resolver"
            Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR) "
                 "VALUES (KORVA_MAT.SQ_NOTA_SAIDA_DESCONTO.NEXTVAL, " + nota + ", 'PR', " + std::to_string(c.desconto) +
                 ")");
            Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO(" + nota + "); END;");
            auto* d = vcl::CreateForm<TF_eDocContingenciaEPEC>(nullptr);
            d->regerarNFe(std::stod(nfe));
            delete d;
        }
        EXPECT_EQ(rtl::VarToStr(Scalar("SELECT BASE_CALCULO || '|' || BASE_CALCULO_IPI || '|' || VALOR_IPI_NFE || '|' || "
                                       "VALOR_ICMS_NFE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = " +
                                       nota)),
                  c.item);
        EXPECT_EQ(rtl::VarToStr(Scalar("SELECT VALOR_IPI || '|' || VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA "
                                       "WHERE SEQUENCIAL_NOTA_SAIDA = " + nota)),
                  c.nota);
        EXPECT_EQ(rtl::VarToStr(Scalar("SELECT BASE_ICMS || '|' || BASE_IPI || '|' || VALOR_IPI || '|' || BASE_ICMS_ST || "
                                       "'|' || VALOR_ICMS_ST FROM KORVA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = " + nfe)),
                  c.registro);
        TotalDoRegistroSomaAsParcelas(erp, nfe);

        for (const auto& a : ArquivosDe(pasta)) std::filesystem::remove(pasta / a);
        const auto linhas = ArquivoDaNota(std::stoi(nota));
        EXPECT_EQ(RegistrosDe(linhas, c.icms[0].substr(0, 3)), c.icms);
        EXPECT_EQ(RegistrosDe(linhas, "O07"), std::vector<std::string>{c.o07});
        EXPECT_EQ(RegistrosDe(linhas, "O10"), std::vector<std::string>{c.o10});
        const auto w02 = RegistrosDe(linhas, "W02");
        ASSERT_EQ(w02.size(), 1u);
        EXPECT_TRUE(w02[0].starts_with(c.w02)) << w02[0];
        EXPECT_TRUE(w02[0].ends_with(c.vnf)) << w02[0];
    }
}

// A meat plant bills 1.000,00 under substitution (CST 10, 12 % ICMS, 40 %
// margin, 18 % ST), in one item or in boxes of 12 and 8 kg: the NF-e text
// states each row's ST as its NF-e item has it (modality 4, base 1.400,00,
// 18 %, 132,00, a box its weight's share), so that the rows add up to the
// vBCST and vST of W02 the total carries, instead of leaving them blank.
TEST_F(NFeGeracao, FaturadaComSubstituicaoDeclaraOStDeCadaItemNoTexto) {
    struct Caso {
        const char* nome;
        std::vector<const char*> caixas;  // of the 20 kg at 50,00, none for one row
        std::vector<std::string> n03;
    };
    const Caso casos[] = {
        {"one row", {}, {"N03|0|10|3|1000.00|12.00|120.00|4| | |1400.00|18.00|132.00|"}},
        {"two boxes", {"12", "8"},
         {"N03|0|10|3|600.00|12.00|72.00|4| | |840.00|18.00|79.20|",
          "N03|0|10|3|400.00|12.00|48.00|4| | |560.00|18.00|52.80|"}},
    };
    Exec("INSERT INTO KORVA.CONFIG_KORVA (RECUPERA_IPI, CONTROLA_FORMULARIO) VALUES (0, 0)");
    int romaneio = 80, caixa = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ProdutosDeGrupos({{"010", "NULL"}}, "NULL");
        Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET MVA_SUBSTITUICAO = 40, ALIQUOTA_SUBSTITUICAO = 18");
        const std::string r = std::to_string(romaneio++);
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (" + r + ", " + empresa + ")");
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (" + r + ", " + r + ", " + empresa +
             ", 7, 1, 'A', " + r + ")");
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, CANCELADO) "
             "VALUES (" + r + "1, " + r + ", 1, 2, 2, 20, 50, 'P', 0)");
        for (const char* peso : c.caixas) {
            const std::string k = std::to_string(++caixa);
            Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, "
                 "NUMERO_CAIXA) VALUES (" + k + ", " + r + "1, '90" + k + "', " + peso + ", " + k + ")");
        }
        Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(" + r + "); END;");
        const int nota =
            Scalar("SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = " + r).AsInteger();
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        const auto linhas = ArquivoDaNota(nota);
        EXPECT_EQ(RegistrosDe(linhas, "N03"), c.n03);
        const auto w02 = RegistrosDe(linhas, "W02");
        ASSERT_EQ(w02.size(), 1u);
        EXPECT_TRUE(w02[0].starts_with("W02|1000.00|120.00|1400.00|132.00|1000.00|")) << w02[0];
        EXPECT_TRUE(w02[0].ends_with("|1132.00|")) << w02[0];
    }
}

// W02 states the freight, IPI and ST the note's total carries, so that its
// parts add up to vNF (the note's total, which the titles follow) whatever
// the freight's display flag says: a meat plant adds the freight only when
// its category charges a fixed one, any other company the freight unless it
// bills by METODO_D, which adds the IPI instead, and only a meat plant adds
// the substitution. The items' ST and IPI are those parts too.
TEST_F(NFeGeracao, FaturadaTotaisDoTextoSaoAsParcelasDoTotalDaNota) {
    struct Caso {
        const char* nome;
        const char* ramo;
        const char* metodo;  // the billing method, SQL
        int freteFixo, exibeFrete;
        const char* frete;  // the order's, none without
        const char *cst, *ipi;
        std::vector<std::pair<int, const char*>> itens;
        std::string esperado;  // W02's vFrete | vIPI | vST | vNF
    };
    const Caso casos[] = {
        {"meat plant, freight out of the total", "FRIG", "NULL", 0, 1, "10", "000", "NULL",
         {{1, "10.05"}, {1, "10.05"}, {1, "20"}}, "0.00|0.00|0.00|40.10"},
        {"other company, freight in the total, not shown", "OUTR", "NULL", 0, 0, "9", "000", "NULL", {{1, "100"}},
         "9.00|0.00|0.00|109.00"},
        {"other company, IPI out of the total", "OUTR", "NULL", 0, 1, nullptr, "000", "5", {{1, "100"}},
         "0.00|0.00|0.00|100.00"},
        {"other company, substitution out of the total", "OUTR", "NULL", 0, 1, nullptr, "010", "NULL", {{1, "1000"}},
         "0.00|0.00|0.00|1000.00"},
        {"other company by METODO_D, IPI in, freight out", "OUTR", "'METODO_D'", 0, 1, "9", "000", "5", {{1, "100"}},
         "0.00|5.00|0.00|105.00"},
    };
    // A text amount in cents; blank is none.
    const auto centavos = [](const std::string& v) {
        return v.find_first_not_of(" ") == std::string::npos ? int64_t{0} : static_cast<int64_t>(std::llround(std::stod(v) * 100));
    };
    Exec("INSERT INTO KORVA.CONFIG_KORVA (RECUPERA_IPI, CONTROLA_FORMULARIO) VALUES (1, 0)");
    int romaneio = 80;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec(std::string("UPDATE KORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = '") + c.ramo + "'");
        Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = ") + c.metodo);
        Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET FRETE_VALOR_FIXO = " + std::to_string(c.freteFixo));
        Exec("UPDATE KORVA_VEN.PARAMETROS SET EXIBE_VALOR_FRETE_NFE = " + std::to_string(c.exibeFrete));
        ProdutosDeGrupos({{c.cst, "NULL"}}, c.ipi);
        Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET MVA_SUBSTITUICAO = 40, ALIQUOTA_SUBSTITUICAO = 18");
        const int r = romaneio++;
        const int nota = FaturaUmPedido(r, r, c.itens, c.frete);
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        const auto linhas = ArquivoDaNota(nota);
        const auto w02 = RegistrosDe(linhas, "W02");
        ASSERT_EQ(w02.size(), 1u);
        const auto t = CamposDe(w02[0]);
        ASSERT_EQ(t.size(), 15u) << w02[0];
        EXPECT_EQ(t[6] + "|" + t[10] + "|" + t[4] + "|" + t[14], c.esperado) << w02[0];
        // vNF = vProd - vDesc + vST + vFrete + vSeg + vOutro + vII + vIPI
        EXPECT_EQ(centavos(t[14]), centavos(t[5]) - centavos(t[8]) + centavos(t[4]) + centavos(t[6]) +
                                       centavos(t[7]) + centavos(t[13]) + centavos(t[9]) + centavos(t[10]))
            << w02[0];
        // and the items add up to its ST, IPI and freight
        int64_t st = 0, ipi = 0, frete = 0;
        for (const auto& n03 : RegistrosDe(linhas, "N03")) st += centavos(CamposDe(n03).at(12));
        for (const auto& o07 : RegistrosDe(linhas, "O07")) ipi += centavos(CamposDe(o07).at(2));
        for (const auto& i : RegistrosDe(linhas, "I")) frete += centavos(CamposDe(i).at(16));
        EXPECT_EQ(st, centavos(t[4])) << w02[0];
        EXPECT_EQ(ipi, centavos(t[10])) << w02[0];
        EXPECT_EQ(frete, centavos(t[6])) << w02[0];
    }
}

// "&Resolver" of the EPEC dialog rebuilds a billed note's NF-e record item
// by item: the record keeps one item per invoice item, with the values,
// taxes and freight shares billing gave it, and the header its items' sums.
// The ICMS base and rate are billing's too: each item's value with its
// share of the freight (2,51, 2,50 and 4,99 of 10,00), a group's reduction
// lowering the base of CST 20 and 70 only, and 51 and 90 have none, at the
// rate 0.
TEST_F(NFeGeracao, ResolverRefazORegistroDaNotaFaturadaSemDobrarItens) {
    Exec("INSERT INTO KORVA.CONFIG_KORVA (RECUPERA_IPI, CONTROLA_FORMULARIO) VALUES (1, 0)");
    Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET FRETE_VALOR_FIXO = 1");
    struct Caso {
        const char* nome;
        std::vector<std::pair<const char*, const char*>> grupos;  // of the items of 10,05, 10,05 and 20,00
        const char* cabecalho;  // products, ICMS base, ICMS, IPI, freight, total
    };
    const Caso casos[] = {
        // 12,56 + 12,55 + 24,99 at 12 % = 1,51 + 1,51 + 3,00; the IPI on the
        // same values at 5 %, 0,63 + 0,63 + 1,25, whatever their ICMS
        {"all taxed", {{"000", "NULL"}, {"000", "NULL"}, {"000", "NULL"}}, "40.1|50.1|6.02|2.51|10|52.61"},
        // 12,56 + 24,99 less 20 % = 12,56 + 19,99 at 12 % = 1,51 + 2,40
        {"a reduction, on 20 only", {{"000", "20"}, {"090", "NULL"}, {"020", "20"}}, "40.1|32.55|3.91|2.51|10|52.61"},
        {"51 without base", {{"051", "NULL"}, {"000", "NULL"}, {"000", "NULL"}}, "40.1|37.54|4.51|2.51|10|52.61"},
    };
    int romaneio = 80;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ProdutosDeGrupos(c.grupos, "5");
        const int r = romaneio++;
        const int nota = FaturaUmPedido(r, r, {{1, "10.05"}, {2, "10.05"}, {3, "20"}}, "10");
        const std::string nfe =
            Scalar("SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota))
                .AsString();
        auto registro = [&] {
            return billing_test::RegistroNFe(erp, nfe,
                                             "DESCRICAO || '|' || QUANTIDADE || '|' || VALOR_UNITARIO || '|' || "
                                             "VALOR_TOTAL || '|' || BASE_ICMS || '|' || ALIQUOTA_ICMS || '|' || VALOR_ICMS"
                                             " || '|' || VALOR_IPI || '|' || VALOR_FRETE || '|' || CST_IPI",
                                             "VALOR_PRODUTOS || '|' || VALOR_BASE_ICMS || '|' || VALOR_ICMS || '|' ||"
                                             " VALOR_IPI || '|' || VALOR_FRETE || '|' || VALOR_TOTAL || '|' || CHAVE_ACESSO");
        };
        const std::vector<std::string> faturado = registro();
        ASSERT_EQ(faturado.size(), 4u);
        EXPECT_EQ(faturado[3].substr(0, faturado[3].rfind('|')), c.cabecalho);
        auto* d = vcl::CreateForm<TF_eDocContingenciaEPEC>(nullptr);
        d->regerarNFe(std::stod(nfe));
        delete d;
        EXPECT_EQ(registro(), faturado);
    }
}

// A billed note changed in the note screen (a discount stored, an item
// revalued with its discount), taxed again with "Gerar" and resolved: the
// record's items carry the note's own values and discounts and its total
// is the note's, the sum of its parts, as the tax service checks; a total
// without the substitution (not a meat plant's) leaves it off the items.
TEST_F(NFeGeracao, ResolverDaNotaAlteradaTotalDaNFeSomaSeusItens) {
    Exec("UPDATE KORVA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 1");
    Exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
         "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA) VALUES (1, 1, 4, '000', 5101, 12)");
    Exec("INSERT INTO KORVA.CONFIG_KORVA (RECUPERA_IPI, CONTROLA_FORMULARIO) VALUES (1, 0)");
    // the fixture's hand-made items hold keys the billed ones would take
    Exec("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO");
    struct Caso {
        const char* nome;
        const char* ramo;
        const char* cst;
        const char* mvaESubstituicao;
        std::vector<std::pair<const char*, double>> descontos;  // stored in the note screen
        bool itemComDesconto;  // the first item revalued at 3,33 % off
        std::vector<std::string> valores, descontosDosItens;
        int64_t desconto, st;  // cents the NF-e states
    };
    // 1.000 kg at 10,01 less 3,33 % is 9.676,67 on the note; its unit value
    // kept to four decimals would make it 9.676,70.
    const Caso casos[] = {
        {"discounts of a meat plant, its bonus one left out", "FRIG", "000", "NULL, NULL", {{"PR", 10}, {"ES", 3}},
         false, {"10010.00", "10.05", "20.00"}, {"9.97", "0.01", "0.02"}, 1000, 0},
        {"an item revalued with its discount", "FRIG", "000", "NULL, NULL", {}, true,
         {"9676.67", "10.05", "20.00"}, {"", "", ""}, 0, 0},
        {"substitution out of another company's total", "OUTR", "010", "40, 18", {{"PR", 1}}, false,
         {"10010.00", "10.05", "20.00"}, {"1.00", "0.00", "0.00"}, 100, 0},
        {"substitution in a meat plant's total", "FRIG", "010", "40, 18", {}, false,
         {"10010.00", "10.05", "20.00"}, {"", "", ""}, 0, 132528},
    };
    int romaneio = 80;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string r = std::to_string(romaneio++);
        Exec(std::string("UPDATE KORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = '") + c.ramo + "'");
        Exec(std::string("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET (CODIGO_SITUACAO_TRIBUTARIA, MVA_SUBSTITUICAO, "
                         "ALIQUOTA_SUBSTITUICAO) = (SELECT '") + c.cst + "', " + c.mvaESubstituicao + " FROM DUAL)");
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (" + r + ", " + empresa + ")");
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (" + r + ", " + r + ", " + empresa +
             ", 7, 1, 'A', " + r + ")");
        int item = 0;
        for (auto [peso, preco] : {std::pair{"1000", "10.01"}, {"1", "10.05"}, {"1", "20"}})
            Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                 "QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, CANCELADO) "
                 "VALUES (" + r + std::to_string(++item) + ", " + r + ", 1, 1, 1, " + peso + ", " + preco + ", 'P', 0)");
        Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(" + r + "); END;");
        const std::string nota = Scalar("SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = " + r)
                                     .AsString();
        for (const auto& [tipo, valor] : c.descontos)
            Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR) "
                 "VALUES (KORVA_MAT.SQ_NOTA_SAIDA_DESCONTO.NEXTVAL, " + nota + ", '" + tipo + "', " +
                 std::to_string(valor) + ")");
        // as the item dialog values it: 1.000 x 10,01 less 3,33 %, to the cent
        if (c.itemComDesconto)
            Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET DESCONTO = 3.33, VALOR_TOTAL = 9676.67 "
                 "WHERE SEQUENCIAL_ITEM_PEDIDO = " + r + "1");
        Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO(" + nota + "); END;");
        const std::string nfe = Scalar("SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + nota)
                                    .AsString();
        auto* d = vcl::CreateForm<TF_eDocContingenciaEPEC>(nullptr);
        d->regerarNFe(std::stod(nfe));
        delete d;

        const auto n = Rows("SELECT TOTAL_PRODUTOS, TOTAL_DESCONTO, TOTAL_ICMS_ST, TOTAL_FRETE, TOTAL_SEGURO, "
                            "TOTAL_OUTRAS, TOTAL_II, TOTAL_IPI, TOTAL_NOTA FROM KORVA_NFE.VW_NFE2 "
                            "WHERE ID_NOTA_FISCAL = " + nfe);
        ASSERT_EQ(n.size(), 1u);
        const auto& t = n[0];
        EXPECT_EQ(Centavos(t[8]), std::llround(Scalar("SELECT VALOR_TOTAL * 100 FROM KORVA_MAT.NOTA_SAIDA "
                                                      "WHERE SEQUENCIAL_NOTA_SAIDA = " + nota).AsFloat()));
        TotalSomaAsParcelas(t);
        EXPECT_EQ(Centavos(t[1]), c.desconto);
        EXPECT_EQ(Centavos(t[2]), c.st);
        int64_t produtos = 0, descontos = 0, st = 0;
        std::vector<std::string> valores, descontosDosItens;
        for (const auto& i : Rows("SELECT VALOR_TOTAL, VALOR_DESCONTO, VALOR_ICMS_ST FROM KORVA_NFE.VW_ITEM_NFE2 "
                                  "WHERE ID_NOTA_FISCAL = " + nfe + " ORDER BY ID_ITEM_NOTA")) {
            produtos += Centavos(i[0]);
            descontos += Centavos(i[1]);
            st += Centavos(i[2]);
            valores.push_back(rtl::VarToStr(i[0]));
            descontosDosItens.push_back(rtl::VarToStr(i[1]));
        }
        EXPECT_EQ(valores, c.valores);
        EXPECT_EQ(descontosDosItens, c.descontosDosItens);
        EXPECT_EQ(produtos, Centavos(t[0]));
        EXPECT_EQ(descontos, Centavos(t[1]));
        EXPECT_EQ(st, Centavos(t[2]));
    }
}

// A meat plant's item of 1.000,00 billed under substitution (CST 10, 12 %
// ICMS, 40 % margin, 18 % ST: 1.400,00 and 132,00) revalued at 1.100,00 in
// the note, taxed again with "Gerar" (1.540,00 and 145,20, total 1.245,20)
// and resolved: the record's item and header state the note's new ST, so
// that its total is the sum of its parts, instead of the ST billing gave.
TEST_F(NFeGeracao, ResolverDaNotaRevaloradaRefazOStDosItens) {
    ProdutosDeGrupos({{"010", "NULL"}}, "NULL");
    Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET MVA_SUBSTITUICAO = 40, ALIQUOTA_SUBSTITUICAO = 18");
    Exec("INSERT INTO KORVA.CONFIG_KORVA (RECUPERA_IPI, CONTROLA_FORMULARIO) VALUES (0, 0)");
    const std::string nota = std::to_string(FaturaUmPedido(77, 40, {{1, "1000"}}));
    const std::string nfe =
        Scalar("SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + nota).AsString();
    const std::string item = "SELECT BASE_ICMS_ST || '|' || VALOR_ICMS_ST FROM KORVA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = " + nfe;
    const std::string cabecalho = "SELECT VALOR_BASE_ICMS_ST || '|' || VALOR_ICMS_ST || '|' || VALOR_TOTAL "
                                  "FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + nfe;
    ASSERT_EQ(rtl::VarToStr(Scalar(item)), "1400|132");
    // as the item dialog values it: 1 kg at 1.100,00
    Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET VALOR_UNITARIO = 1100, VALOR_TOTAL = 1100 "
         "WHERE SEQUENCIAL_NOTA_SAIDA = " + nota);
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO(" + nota + "); END;");
    ASSERT_EQ(rtl::VarToStr(Scalar("SELECT BASE_CALCULO || '|' || IMPOSTO_DEBITADO FROM KORVA_FIS.TRIBUTACAO_SAIDA "
                                   "WHERE CODIGO_TIPO_IMPOSTO = 1 AND CODIGO_TIPO_TRIBUTACAO = 5 "
                                   "AND SEQUENCIAL_NOTA_SAIDA = " + nota)),
              "1540|145.2");
    ASSERT_DOUBLE_EQ(Scalar("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + nota).AsFloat(),
                     1245.2);
    auto* d = vcl::CreateForm<TF_eDocContingenciaEPEC>(nullptr);
    d->regerarNFe(std::stod(nfe));
    delete d;
    EXPECT_EQ(rtl::VarToStr(Scalar(item)), "1540|145.2");
    EXPECT_EQ(rtl::VarToStr(Scalar(cabecalho)), "1540|145.2|1245.2");
    TotalDoRegistroSomaAsParcelas(erp, nfe);
}

// A billing undone frees its NF-e's key for the next one: the new record
// carries no document the undone note referenced.
TEST_F(NFeGeracao, FaturamentoDesfeitoNaoDeixaReferenciasAoProximo) {
    Exec("UPDATE KORVA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 1");
    Exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
         "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA) VALUES (1, 1, 4, '000', 5101, 12)");
    Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
         "SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (40, 40, " + empresa + ", 7, 1, 'A', 77)");
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
         "QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, CANCELADO) "
         "VALUES (401, 40, 1, 1, 1, 1, 10, 'P', 0)");
    const std::string referencias =
        "SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL_REFERENCIADA R, KORVA_MAT.NOTA_SAIDA N "
        "WHERE R.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND N.SEQUENCIAL_PEDIDO = 40";
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(77); END;");
    // The remittance's closing references the sale's key, as its screen does.
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_DOCUMENTOS (ID_NOTA_SAIDA_DOCUMENTOS, SEQUENCIAL_NOTA_SAIDA, CHAVE_ACESSO) "
         "SELECT KORVA_MAT.SQ_NOTA_SAIDA_DOCUMENTO.NEXTVAL, SEQUENCIAL_NOTA_SAIDA, "
         "'41261211222333000181550010000005011000000010' FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 40");
    Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.GERAR_NFE((SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA "
         "WHERE SEQUENCIAL_PEDIDO = 40), 'F', 1); END;");
    ASSERT_EQ(Scalar(referencias).AsInteger(), 1);
    const std::string nfe = Scalar("SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 40").AsString();
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(77, 40); END;");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL_REFERENCIADA WHERE ID_NOTA_FISCAL = " + nfe).AsInteger(),
              0);
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(77); END;");
    EXPECT_EQ(Scalar("SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 40").AsString(), nfe);
    EXPECT_EQ(Scalar(referencias).AsInteger(), 0);
}

// The plants of the group, by tax number, open the complementary text with
// the producing firm and the SIF; a plant may name a firm of its own; a
// company off the list or without SIF has no such sentence.
TEST_F(NFeGeracao, PlantaDoGrupoNomeiaAProdutoraEOSif) {
    struct Caso {
        const char* plantas;
        const char* sif;
        std::string inicio;
    };
    const std::string romaneio = "Romaneio: 77. ";
    for (const Caso& c : {Caso{"99888777000166;12345678000195", "'1234'",
                               "MERCADORIA PRODUZIDA POR FRIGORIFICO KORVA LTDA SIF 1234. " + romaneio},
                          Caso{"12.345.678/0001-95=KORVA ALIMENTOS S.A.", "'1234'",
                               "MERCADORIA PRODUZIDA POR KORVA ALIMENTOS S.A. SIF 1234. " + romaneio},
                          Caso{"99888777000166", "'1234'", romaneio},
                          Caso{"12345678000195", "NULL", romaneio}}) {
        SCOPED_TRACE(c.plantas);
        ::setenv("FAT_PLANTAS_SIF", c.plantas, 1);
        Exec(std::string("UPDATE KORVA_FIS.EMPRESA SET SIF = ") + c.sif);
        for (const auto& a : ArquivosDe(pasta)) std::filesystem::remove(pasta / a);
        const auto arquivos = Gera({11}, -1);
        ::unsetenv("FAT_PLANTAS_SIF");
        ASSERT_EQ(arquivos.size(), 1u);
        const auto z = RegistrosDe(LinhasDoArquivo(Le(arquivos[0])), "Z");
        ASSERT_EQ(z.size(), 1u);
        EXPECT_TRUE(z[0].starts_with("Z| |" + c.inicio)) << z[0];
    }
}

TEST_F(NFeGeracao, NotaAvulsaComplementarEDevolucaoDoAcerto) {
    // Manual invoices: one complements sale 11 (finNFe 2, "C" prefix, the
    // tax rows' text, discounts summed, the note's plate, an item without
    // material named after the nature and counted by weight, tabs out of
    // the text, a bill); the other returns the cattle of a settlement to
    // the producer's property (its paper note as B14, the return prefix).
    Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, NOTA_COMPLEMENTO) "
         "VALUES (2, 'COMPLEMENTO', 1)");
    Exec("UPDATE KORVA_VEN.PARAMETROS SET EXIBE_VALOR_FRETE_NFE = 1");
    Exec("INSERT INTO KORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, ENDERECO, CEP, FONE, INSCRICAO_PRODUTOR) "
         "VALUES (9, 'SITIO BOA VISTA', 'ESTRADA RURAL KM 3', '87000-000', '44 3333-4444', '123')");
    for (auto [seq, numero, categoria, complementa, propriedade] :
         {std::tuple{30, 530, "2", "11", "NULL"}, {31, 531, "NULL", "NULL", "9"}})
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, CODIGO_CLIENTE, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_NOTA_COMPLEMENTADA, ID_PROPRIEDADE_RURAL, DATA_EMISSAO, DATA_SAIDA, "
             "CODIGO_NATUREZA_OPERACAO, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, TIPO_FRETE, PLACA_VEICULO, UF_PLACA, "
             "ID_NOTA_FISCAL, OBSERVACOES_CORPO, OBSERVACOES_ADICIONAIS) VALUES (" + std::to_string(seq) + ", " +
             empresa + ", " + std::to_string(numero) + ", '1', 7, " + categoria + ", " + complementa + ", " +
             propriedade + ", DATE '2026-12-17', DATE '2026-12-17', 5101, 100, 95, 20, 'F', 'DEF-5678', 'PR', " +
             std::to_string(900 + seq) + ", 'Corpo' || CHR(9) || 'com tab', 'Adicional')");
    Exec("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, DESCRICAO, "
         "CODIGO_UNIDADE_MEDIDA, PESO, "
         "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES (1, 30, 'COMPLEMENTO DE PRECO', 'KG', 10, 1, 10, 100)");
    for (auto [id, valor] : {std::pair{1, 3}, {2, 2}})
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR) "
             "VALUES (" + std::to_string(id) + ", 30, 'CO', " + std::to_string(valor) + ")");
    Exec("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
         "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (30, 1, 1, 5101, 100, 12, 12)");
    Exec("INSERT INTO KORVA_PEC.ACERTO_NOTA_DEVOLUCAO (ID_ACERTO, ID_NOTA_FISCAL) VALUES (4, 931)");
    Exec("INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, TIPO) "
         "VALUES (1, 4, 60, 'P')");
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
         "DATA_EMISSAO) VALUES (60, " + empresa + ", 700, '3', DATE '2026-11-10')");

    const auto arquivos = Gera({30, 31}, 1000, 1, "A");
    ASSERT_EQ(arquivos.size(), 1u);
    EXPECT_TRUE(arquivos[0].starts_with("NFe_530-531_")) << arquivos[0];
    EXPECT_EQ(arquivos[0].find("Romaneio"), std::string::npos);
    const auto r = LinhasDoArquivo(Le(arquivos[0]));
    const std::string referida = Scalar("SELECT KORVA_MAT.CHAVE_ACESSO_NFE(11, 'S') FROM DUAL").AsString();
    // Own numbers, outbound, in homologation; the first complementary. natOp
    // is the service item's nature (the note's, as the item names none) and,
    // on the note without items, the note's own.
    std::vector<std::string> esperadoB;
    for (auto [seq, numero, finalidade] : {std::tuple{30, "530", "2"}, {31, "531", "1"}}) {
        const std::string ch =
            Scalar("SELECT KORVA_MAT.CHAVE_ACESSO_NFE(" + std::to_string(seq) + ", 'S') FROM DUAL").AsString();
        esperadoB.push_back("B|41|" + ch.substr(35, 8) + "|5101|0|55|1|" + numero +
                            "|2026-12-17|2026-12-17|1|4115200|1|1|" + ch.substr(43) + "|2|" + finalidade + "|3| |");
    }
    EXPECT_EQ(RegistrosDe(r, "B"), esperadoB);
    EXPECT_EQ(RegistrosDe(r, "B13"), (std::vector<std::string>{"B13|" + referida + "|"}));
    EXPECT_EQ(RegistrosDe(r, "B14"), (std::vector<std::string>{"B14|41|2611|12345678000195|01|3|700|"}));
    EXPECT_EQ(RegistrosDe(r, "E05"),
              (std::vector<std::string>{"E05|AV BRASIL|SN| |ZONA 1|4115200|MARINGA|PR|87000000| | |44999990000|",
                                        "E05|ESTRADA RURAL KM 3|SN| |Sem bairro|4115200|MARINGA|PR|87000000| | |4433334444|"}));
    EXPECT_EQ(RegistrosDe(r, "G"), std::vector<std::string>{});
    EXPECT_EQ(RegistrosDe(r, "I"),
              (std::vector<std::string>{
                  "I|CFOP5101| |COMPLEMENTO DE PRECO|00000000| | |5101|KG|10.0000|10.0000|100.00| |KG|10.0000|10.0000| | | |"}));
    const auto w02 = RegistrosDe(r, "W02");
    ASSERT_EQ(w02.size(), 2u);
    EXPECT_EQ(w02[0], "W02|100.00|12.00|0.00|0.00|100.00|20.00| |5.00| |0.00|0.00|0.00|0.00|95.00|");
    EXPECT_EQ(RegistrosDe(r, "X18"), (std::vector<std::string>{"X18|DEF5678|PR| |", "X18|DEF5678|PR| |"}));
    EXPECT_EQ(RegistrosDe(r, "Y").size(), 2u);
    EXPECT_EQ(RegistrosDe(r, "X33"), std::vector<std::string>{});
    EXPECT_EQ(RegistrosDe(r, "Z"),
              (std::vector<std::string>{
                  "Z| |Vlr frete: 20,00. Corpocom tab. Adicional. Nat. Op.: 5101 Base Calc. Prod.: 100,00 Valor ICMS "
                  "Prod.: 12,00 Aliq.: 12,00 ; Nota Complementar referente a: Nota fiscal Nro. 501 emitida em: 17/12/2026|",
                  "Z| |Vlr frete: 20,00. Corpocom tab. Adicional. Saida devolucao referente a: Nota fiscal Nro. 700 "
                  "emitida em: 10/11/2026|"}));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA IN (30, 31)")
                  .AsInteger(),
              2);
    const auto achada = U_NFe::BuscaNotaParaRelatorio("A", 31);
    ASSERT_TRUE(achada);
    EXPECT_EQ(achada->Destinatario, "7 - ACOUGUE SETE LTDA");
}

TEST_F(NFeGeracao, NotaDoCooperadoComLeitePorPreco) {
    // A member's milk: the cooperative's property as address and producer
    // registration, the milk kinds that print on notes grouped by price in
    // litres, no ICMS, PIS, COFINS or IPI of their own.
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, CEP, ENDERECO, UF, FONE) "
         "VALUES (31, 'JOSE DA SILVA', 'F', '123.456.789-09', '87000-000', 'RUA B', 'PR', '')");
    Exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) VALUES (4, 31)");
    Exec("INSERT INTO KORVA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, ENDERECO, BAIRRO, CEP, UF, "
         "INSCRICAO_PRODUTOR, TELEFONE) VALUES (5, 31, 'LINHA 7', 'INTERIOR', '87000-000', 'PR', '9988776655', "
         "'44 3030-4040')");
    Exec("INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO) VALUES (6, 'LEITE')");
    Exec("INSERT INTO KORVA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) VALUES (3, '0401.10.10')");
    Exec("INSERT INTO KORVA_COOP.LEITE (ID_LEITE, DESCRICAO, IMPRIME_NOTA, ID_CLASSIFICACAO_FISCAL) VALUES "
         "(1, 'LEITE RESFRIADO', 1, 3)");
    Exec("INSERT INTO KORVA_COOP.LEITE (ID_LEITE, DESCRICAO, IMPRIME_NOTA) VALUES (2, 'LEITE DESCARTE', 0)");
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
         "DATA_EMISSAO, DATA_ENTRADA, CODIGO_FORNECEDOR, ID_PROPRIEDADE_RURAL, SEQUENCIAL_CATEGORIA_ENTRADA, "
         "TOTAL_PRODUTOS, VALOR_TOTAL, TIPO_FRETE) VALUES (70, " + empresa + ", 900, '1', DATE '2026-12-15', "
         "DATE '2026-12-15', 4, 5, 6, 635, 635, 'F')");
    int id = 0;
    for (auto [leite, litros, preco] : {std::tuple{1, 100, "2.1"}, {1, 150, "2.1"}, {1, 50, "2.2"}, {2, 30, "1"}})
        Exec("INSERT INTO KORVA_COOP.RECEBIMENTO_LEITE (ID_RECEBIMENTO_LEITE, SEQUENCIAL_NOTA_ENTRADA, ID_LEITE, "
             "QUANTIDADE, QUANTIDADE_CONVERTIDA, VALOR_UNITARIO, CODIGO_NATUREZA_OPERACAO) VALUES (" +
             std::to_string(++id) + ", 70, " + std::to_string(leite) + ", " + std::to_string(litros) + ", " +
             std::to_string(litros) + ", " + preco + ", 1101)");

    const auto arquivos = Gera({70}, 1000, 1, "EC");
    ASSERT_EQ(arquivos.size(), 1u);
    EXPECT_TRUE(arquivos[0].starts_with("NFe_900-900_")) << arquivos[0];
    const auto r = LinhasDoArquivo(Le(arquivos[0]));
    const std::string ie = Scalar("SELECT KORVA.COMPLETAR_IE('9988776655', 'PR', 'P') FROM DUAL").AsString();
    // natOp is the nature the milk was received under.
    const std::string chave = Scalar("SELECT KORVA_MAT.CHAVE_ACESSO_NFE(70, 'E') FROM DUAL").AsString();
    EXPECT_EQ(RegistrosDe(r, "B"), (std::vector<std::string>{"B|41|" + chave.substr(35, 8) +
                                                             "|1101|0|55|1|900|2026-12-15|2026-12-15|0|4115200|1|1|" +
                                                             chave.substr(43) + "|2|1|3| |"}));
    EXPECT_EQ(RegistrosDe(r, "E"), (std::vector<std::string>{"E|JOSE DA SILVA|" + ie + "| |"}));
    EXPECT_EQ(RegistrosDe(r, "E03"), (std::vector<std::string>{"E03|12345678909|"}));
    EXPECT_EQ(RegistrosDe(r, "E05"), (std::vector<std::string>{
                                         "E05|LINHA 7|SN| |INTERIOR|4115200|MARINGA|PR|87000000|1058|BRASIL|4430304040|"}));
    EXPECT_EQ(RegistrosDe(r, "I"),
              (std::vector<std::string>{
                  "I|1| |LEITE RESFRIADO|04011010| | |1101|LT|250.0000|2.1000|525.00| |LT|250.0000|2.1000| | | |",
                  "I|1| |LEITE RESFRIADO|04011010| | |1101|LT|50.0000|2.2000|110.00| |LT|50.0000|2.2000| | | |"}));
    EXPECT_EQ(RegistrosDe(r, "N06"), (std::vector<std::string>(2, "N06|0|40|")));
    EXPECT_EQ(RegistrosDe(r, "Q04"), (std::vector<std::string>(2, "Q04|07|")));
    EXPECT_EQ(RegistrosDe(r, "S04"), (std::vector<std::string>(2, "S04|07|")));
    EXPECT_EQ(RegistrosDe(r, "B13"), std::vector<std::string>{});
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 70")
                  .AsInteger(),
              1);
    const auto achada = U_NFe::BuscaNotaParaRelatorio("EC", 70);
    ASSERT_TRUE(achada);
    EXPECT_EQ(achada->Destinatario, "31 - JOSE DA SILVA");
}

TEST_F(NFeGeracao, TipoSemGeracaoRecusaAntesDeEscrever) {
    // Cattle purchases ("FE") and unknown kinds are refused before any
    // note is read: no file, no stored copy.
    for (const std::string tipo : {"FE", "X"}) {
        TNronf nronf{};
        nronf[1] = 11;
        auto* f = vcl::CreateForm<TF_NFe>(nullptr);
        EXPECT_THROW(f->gerarNFe(nronf, 1, tipo, -1, 1), rtl::Exception) << tipo;
        delete f;
    }
    EXPECT_TRUE(ArquivosDe(pasta).empty());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.ARQUIVO_TEXTO_NFE").AsInteger(), 0);
}

TEST_F(NFeGeracao, NotaFaturadaChegaAoGerador) {
    // The invoiced-notes screen's hook is this generator.
    EXPECT_NE(U_nota_faturada::GeraArquivoNFe, nullptr);
}

TEST_F(NFeGeracao, DialogoDeNotasSemArquivo) {
    U_NFe::TMnota lista;
    for (int i = 1; i <= 200; ++i)
        lista.push_back({std::to_string(i), "Nota: " + std::to_string(i), "Série: 001", "Destinatário: " + std::to_string(i)});
    auto* m = vcl::CreateForm<TF_NFe_Msg>(nullptr);
    m->preencher_grid(lista, 1);
    EXPECT_EQ(m->StringGrid1->RowCount(), 1);
    EXPECT_EQ(m->StringGrid1->ColCount(), 3);
    EXPECT_EQ(m->StringGrid1->Cells(0, 0), "Nota: 1");
    EXPECT_EQ(m->StringGrid1->Cells(2, 0), "Destinatário: 1");
    EXPECT_EQ(m->StringGrid1->ColWidths(2), 326);
    m->preencher_grid(lista, 200);
    EXPECT_EQ(m->StringGrid1->RowCount(), 200);
    EXPECT_EQ(m->StringGrid1->Cells(0, 199), "Nota: 200");
    EXPECT_EQ(m->StringGrid1->Cells(0, 200), "");
    m->preencher_grid({lista[0]}, 5);  // a count past the list stops at its end
    EXPECT_EQ(m->StringGrid1->RowCount(), 1);

    int clicks = 0;
    erp.Ui().OnModal<TF_NFe_Msg>("TF_NFe_Msg", [&](TF_NFe_Msg& f) {
        EXPECT_FALSE(f.Panel_Dica->Visible());
        EXPECT_EQ(f.Height, 233);
        erp.Ui().Click(f.BitBtn_Dica);
        EXPECT_TRUE(f.Panel_Dica->Visible());
        EXPECT_EQ(f.Height, 370);
        EXPECT_EQ(f.BitBtn_Dica->Caption(), "Dica <<");
        erp.Ui().Click(f.BitBtn_Dica);
        EXPECT_FALSE(f.Panel_Dica->Visible());
        EXPECT_EQ(f.Height, 233);
        EXPECT_EQ(f.BitBtn_Dica->Caption(), "Dica >>");
        ++clicks;
        erp.Ui().Click(f.BitBtn_Ok);
    });
    m->ShowModal();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(m->Caption(), "Atenção");
    EXPECT_EQ(m->Memo_Dica->Lines.Count(), 7);
    delete m;
}

// The demo's billed list 68001: its note's text is written as the demo
// tells.
class NFeGeracaoDemo : public testsupport::ErpTest {
protected:
    std::filesystem::path pasta = std::filesystem::temp_directory_path() / ("nfegeracao_demo-" + std::to_string(::getpid()));
    void SetUp() override {
        erp.LoadDemo();
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        Exec("UPDATE KORVA_VEN.PARAMETROS SET PASTA_DESTINO_NFE = '" + pasta.string() + "' WHERE CODIGO_EMPRESA = 1");
    }
    void TearDown() override {
        std::filesystem::remove_all(pasta);
        testsupport::ErpTest::TearDown();
    }
};

TEST_F(NFeGeracaoDemo, NotaDoRomaneio68001) {
    ASSERT_EQ(U_KORVA::RetornaEmpresa().AsString(), "1");
    TNronf nronf{};
    nronf[1] = 68001;
    auto* f = vcl::CreateForm<TF_NFe>(nullptr);
    f->gerarNFe(nronf, 1, "F", -1, 1);
    EXPECT_EQ(f->NotasGeradas(), (std::vector<double>{68001}));
    delete f;
    const auto arquivos = ArquivosDe(pasta);
    ASSERT_EQ(arquivos.size(), 1u);
    EXPECT_TRUE(arquivos[0].starts_with("NFe_68001-68001_")) << arquivos[0];
    EXPECT_TRUE(arquivos[0].ends_with("(Romaneio_68001).txt")) << arquivos[0];
    const std::string copia =
        Scalar("SELECT NFE FROM KORVA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 68001").AsString();
    EXPECT_NE(copia.find("\rE|CASA DE CARNES DO TIAO|"), std::string::npos) << copia;
    EXPECT_NE(copia.find("|4106902|CURITIBA|PR|80010000|"), std::string::npos) << copia;
}

}  // namespace
