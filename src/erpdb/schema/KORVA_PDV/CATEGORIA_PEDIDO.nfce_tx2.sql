-- Whether the sale of the category goes through an intermediary (the
-- fiscal text's intermediary indicator).
ALTER TABLE KORVA_PDV.CATEGORIA_PEDIDO ADD (
  UTILIZA_INTERMEDIADOR  NUMBER(1)
);
