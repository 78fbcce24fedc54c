-- The description printed on notes of customers abroad (state "EX").
ALTER TABLE KORVA_VEN.PRODUTO ADD (
  DESCRICAO_EXPORTACAO  VARCHAR2(200)
);
