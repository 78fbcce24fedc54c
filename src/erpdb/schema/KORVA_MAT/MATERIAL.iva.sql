-- A material's default IVA data for a company in the second country: CFOP,
-- heading, clause, box and rate the inbound item takes over.
ALTER TABLE KORVA_MAT.MATERIAL ADD (
  IVA_CODIGO_CFOP  NUMBER(4),
  IVA_RUBRO        VARCHAR2(3),
  IVA_INCISO       VARCHAR2(10),
  IVA_CAIXA        NUMBER,
  IVA_ALIQUOTA     NUMBER(7,4)
);
