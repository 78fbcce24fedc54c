-- KORVA_NFE: electronic fiscal documents. SITUACAO "A" is authorised;
-- FORMA_EMISSAO 1 is the normal emission, other codes are contingencies.

CREATE TABLE KORVA_NFE.NOTA_FISCAL (
  ID_NOTA_FISCAL    NUMBER NOT NULL PRIMARY KEY,
  NUMERO_DOCUMENTO  NUMBER,
  SITUACAO          VARCHAR2(2),
  FORMA_EMISSAO     NUMBER
);
