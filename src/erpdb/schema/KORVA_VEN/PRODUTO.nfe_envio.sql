-- Whether the product's shipped quantity is measured (invoiced in boxes in
-- some installations).
ALTER TABLE KORVA_VEN.PRODUTO ADD (
  APURACAO_QUANTIDADE_EXPEDIDA  NUMBER(1)
);
