-- A withdrawn price table (CANCELADO = 1) is offered to no order.
ALTER TABLE KORVA_VEN.TABELA_PRECO ADD (
  CANCELADO  NUMBER(1) DEFAULT 0
);
