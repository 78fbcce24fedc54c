-- The expense account a material group is charged to, and whether its
-- materials may go to any consumption account (1).
ALTER TABLE KORVA_MAT.GRUPO ADD (
  CODIGO_EMPENHO                 NUMBER,
  PERMITE_TODAS_CONTAS_CONSUMO   NUMBER(1)
);
