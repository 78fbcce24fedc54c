-- Kinds of receivable titles (duplicata, bank slip, promissory note...).
CREATE TABLE KORVA_FIN.ESPECIE_TITULO (
  SEQUENCIAL_ESPECIE_TITULO  NUMBER NOT NULL PRIMARY KEY,
  CODIGO_ESPECIE             VARCHAR2(10),
  DESCRICAO                  VARCHAR2(100)
);
