-- The route planner's return rows, one per order it routed (filled by the
-- route planner's integration).
CREATE TABLE KORVA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (
  ID_RETORNO_ROTEIRIZADOR_PEDIDO  NUMBER NOT NULL PRIMARY KEY,
  ID_RETORNO_ROTEIRIZADOR         NUMBER NOT NULL,
  SEQUENCIAL_PEDIDO               NUMBER NOT NULL,
  CODIGO_EMPRESA                  NUMBER NOT NULL
);
