-- Whether the category's notes may relate loading lists.
ALTER TABLE KORVA_MAT.CATEGORIA_NOTA_ENTRADA ADD (
  PERMITE_RELACIONAR_ROMANEIO  NUMBER(1)
);
