-- Orders of the category get a reception consistency row per shipped box.
ALTER TABLE KORVA_VEN.CATEGORIA_PEDIDO ADD (
  GERA_CONSISTENCIA_ENTRADA  NUMBER(1)
);
