-- Credit of a customer: its limit, the block by limit, the limit per order
-- or per day ('P', 'D') and whether its head office's limit is ignored.
ALTER TABLE KORVA_FIN.CLIENTE ADD (
  LIMITE_CREDITO                 NUMBER(15,2),
  BLOQUEIO_LIMITE_CLIENTE        NUMBER(1),
  LIMITE_PEDIDO                  NUMBER(15,2),
  TIPO_LIMITE_PEDIDO             VARCHAR2(1),
  IGNORAR_LIMITE_CREDITO_MATRIZ  NUMBER(1)
);
