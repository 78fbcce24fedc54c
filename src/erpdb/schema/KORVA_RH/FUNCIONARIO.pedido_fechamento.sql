-- Who may reopen a closed sales order.
ALTER TABLE KORVA_RH.FUNCIONARIO ADD (
  PERMITE_REABRIR_PEDIDO         NUMBER(1)
);
