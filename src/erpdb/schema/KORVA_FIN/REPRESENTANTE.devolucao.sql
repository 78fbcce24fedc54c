-- How far above the agent's limit an order may go.
ALTER TABLE KORVA_FIN.REPRESENTANTE ADD (
  PERCENTUAL_LIMITE_PEDIDO  NUMBER(7,2)
);
