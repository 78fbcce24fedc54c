-- KORVA_NFE: electronic fiscal documents. SITUACAO "A" is authorised;
-- FORMA_EMISSAO 1 is the normal emission, other codes are contingencies.

CREATE TABLE KORVA_NFE.NOTA_FISCAL (
  ID_NOTA_FISCAL    NUMBER NOT NULL PRIMARY KEY,
  NUMERO_DOCUMENTO  NUMBER,
  SITUACAO          VARCHAR2(2),
  FORMA_EMISSAO     NUMBER
);

-- ---- billing workspace ------------------------------------------------------
ALTER TABLE KORVA_NFE.NOTA_FISCAL ADD (
  ID_INTEGRACAO_MONITORAMENTO  NUMBER
);

CREATE TABLE KORVA_NFE.ITEM_NOTA (
  ID_ITEM_NOTA                 NUMBER NOT NULL PRIMARY KEY,
  ID_NOTA_FISCAL               NUMBER NOT NULL,
  ID_INTEGRACAO_MONITORAMENTO  NUMBER
);
