-- Whether the category is limited to some companies, and the category
-- proposed before the others.
ALTER TABLE KORVA_VEN.CATEGORIA_PEDIDO ADD (
  PERMISSAO_EMPRESA  NUMBER(1),
  CATEGORIA_DEFAULT  NUMBER(1)
);
