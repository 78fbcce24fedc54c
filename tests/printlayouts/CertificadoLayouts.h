#pragma once
// The customers' certificate and guide layouts on the fixture invoice: the
// invoice rebuilt with n items of products of their own, the dialog filled in
// as the clerk does, the configured export run through "&Imprime", the pages
// read back uncut.
#include <optional>
#include <string>
#include <vector>

#include "CertificadoFixture.h"

namespace certificados {

struct TEntrada {
    std::string memo;
    std::string serie = "2";
    std::string grau1 = "4";
    int hora = 8, minuto = 30;  // seal time
    std::string sif = "1234";   // the SIF box
    std::string meio = "CAMINHAO";
    std::string placa = "ABC1D23";
    std::string vias = "2";
    bool diversos = false;      // the dialog has decided "DIVERSOS"
    const char* calculo = nullptr;  // calculo_faturamento
};

class LayoutsTest : public CertificadoTest {
protected:
    // Invoice 12002 with n items "ITEM 01" ... of their own products (edible
    // or not); item i weighs 100 + i with quantity i. Zero items leaves only
    // items without a product.
    void Itens(int n, int comestivel = 1);
    // Runs the export configured as the guide (tipo 0) or the certificate
    // (tipo 1); the pages as printed, uncut (none when nothing printed).
    std::vector<std::string> Paginas(const std::string& exportacao, int tipo, const TEntrada& e = {});
    std::vector<std::string> Certificado(const std::string& exportacao, const TEntrada& e = {}) {
        return Paginas(exportacao, 1, e);
    }
    std::vector<std::string> Guia(const std::string& exportacao, const TEntrada& e = {}) {
        return Paginas(exportacao, 0, e);
    }
    // The golden page under data/, written anew with FAT_GOLDEN=1.
    void ComparaGolden(const std::string& pagina, const std::string& arquivo);

    // What the dialog held after the run.
    std::string consignatarioIni_;
    double totalPeso_ = 0, totalQuantidade_ = 0;
    bool preview_ = false;
    int linhas_ = 0, lpp_ = -1;
};

inline const std::string kContinua = "CONTINUA...";

// A cell of a printed page: the text at line and column ("": the line is
// empty from the column on).
struct TCelula {
    int pagina, linha, coluna;
    std::string texto;
};
void Confere(const std::vector<std::string>& paginas, const std::vector<TCelula>& celulas);

// The cell text of a page (line and column 1-based, n characters; the rest
// of the line when n is 0).
std::string Em(const std::string& pagina, int linha, int coluna, int n = 0);
// The lines of a page, the trailing blanks dropped.
std::string Linha(const std::string& pagina, int linha);
// n letters "abc...zab...".
std::string Letras(int n);
// "      1.234,500": a weight as the layouts print it.
std::string Peso(double v, int largura = 15);
std::string Quantidade(double v, int largura = 10);

}  // namespace certificados
