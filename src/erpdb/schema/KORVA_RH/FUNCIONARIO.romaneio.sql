-- The employee's entity and the order rights the loading-list save reads.
ALTER TABLE KORVA_RH.FUNCIONARIO ADD (
  ID_ENTIDADE                NUMBER,
  VISUALIZAR_PEDIDOS         NUMBER(1),
  VISUALIZA_PEDIDOS_USUARIO  NUMBER(1),
  ALTERAR_PEDIDOS            NUMBER(1),
  ALTERA_PEDIDO_APROVADO     NUMBER(1),
  CANCELAR_PEDIDO            NUMBER(1),
  VISUALIZAR_REGIOES         NUMBER(1)
);
