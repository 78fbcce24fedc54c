-- The products the points of sale sell, with their unit and fiscal
-- classification.
CREATE TABLE KORVA_PDV.PRODUTO (
  SEQUENCIAL_PRODUTO       NUMBER NOT NULL PRIMARY KEY,
  CODIGO_PRODUTO           NUMBER,
  DESCRICAO                VARCHAR2(200),
  CODIGO_UNIDADE_MEDIDA    VARCHAR2(6),
  ID_CLASSIFICACAO_FISCAL  NUMBER
);
