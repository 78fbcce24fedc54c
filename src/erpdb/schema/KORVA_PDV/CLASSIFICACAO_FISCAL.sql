-- Fiscal classifications of the points of sale's products: NCM and CEST as
-- typed (with dots).
CREATE TABLE KORVA_PDV.CLASSIFICACAO_FISCAL (
  ID_CLASSIFICACAO_FISCAL  NUMBER NOT NULL PRIMARY KEY,
  CODIGO_NCM               VARCHAR2(10),
  CODIGO_CEST              VARCHAR2(9)
);
