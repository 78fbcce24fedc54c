-- A payable title's link to an outbound invoice and its order (the agent's
-- commission of a meat-trader invoice).
CREATE TABLE KORVA_FIN.RELACIONAMENTO_TITULO_PAGAR (
  ID_RELACIONAMENTO_TITULO_PAGAR  NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_TITULO_PAGAR         NUMBER NOT NULL,
  SEQUENCIAL_PEDIDO               NUMBER,
  SEQUENCIAL_NOTA_SAIDA           NUMBER
);
