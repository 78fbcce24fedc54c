-- A table price's own discount (taken off when PERMITE_DESCONTO is 1), its
-- cost price and, for tables priced by the quantity sold, the six quantity
-- limits with the discount and the amount each band adds to the price.
ALTER TABLE KORVA_VEN.ITEM_PRECO ADD (
  PERMITE_DESCONTO     NUMBER(1),
  DESCONTO             NUMBER(7,4),
  PRECO_CUSTO          NUMBER(15,4),
  FAIXA1               NUMBER(15,3),
  FAIXA2               NUMBER(15,3),
  FAIXA3               NUMBER(15,3),
  FAIXA4               NUMBER(15,3),
  FAIXA5               NUMBER(15,3),
  FAIXA6               NUMBER(15,3),
  DESCONTO_FAIXA       NUMBER(7,4),
  DESCONTO_FAIXA2      NUMBER(7,4),
  DESCONTO_FAIXA3      NUMBER(7,4),
  DESCONTO_FAIXA4      NUMBER(7,4),
  DESCONTO_FAIXA5      NUMBER(7,4),
  DESCONTO_FAIXA6      NUMBER(7,4),
  VLR_DESCONTO_FAIXA   NUMBER(15,4),
  VLR_DESCONTO_FAIXA2  NUMBER(15,4),
  VLR_DESCONTO_FAIXA3  NUMBER(15,4),
  VLR_DESCONTO_FAIXA4  NUMBER(15,4),
  VLR_DESCONTO_FAIXA5  NUMBER(15,4),
  VLR_DESCONTO_FAIXA6  NUMBER(15,4)
);
