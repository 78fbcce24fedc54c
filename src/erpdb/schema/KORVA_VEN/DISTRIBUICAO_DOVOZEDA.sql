-- A meat trader's order distributed among the customers who receive the
-- goods: one header per customer and order.
CREATE TABLE KORVA_VEN.DISTRIBUICAO_DOVOZEDA (
  ID_DISTRIBUICAO_DOVOZEDA       NUMBER NOT NULL PRIMARY KEY,
  CODIGO_CLIENTE                 NUMBER,
  SEQUENCIAL_PEDIDO              NUMBER NOT NULL,
  SEQUENCIAL_CONDICAO_PAGAMENTO  NUMBER,
  ID_ESPECIE_COBRANCA            NUMBER
);
