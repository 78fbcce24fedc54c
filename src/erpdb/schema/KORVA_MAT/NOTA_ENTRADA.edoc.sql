-- A received document imported from its XML and the NF-e it stands for.
ALTER TABLE KORVA_MAT.NOTA_ENTRADA ADD (
  ID_NOTA_FISCAL  NUMBER,
  IMPORTADA       NUMBER(1),
  ESPECIE         VARCHAR2(5),
  SITUACAO        VARCHAR2(1)
);
