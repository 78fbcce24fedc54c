-- Whether the items of an entry category take the DIFAL credit.
ALTER TABLE KORVA_MAT.CATEGORIA_NOTA_ENTRADA ADD (
  CREDITA_DIFERENCIAL_ALIQUOTA  NUMBER(1)
);
