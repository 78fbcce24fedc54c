-- Credit of a customer: its limit and the block by limit (the limit per
-- order or per day comes with the order detail's columns).
ALTER TABLE KORVA_FIN.CLIENTE ADD (
  LIMITE_CREDITO                 NUMBER(15,2),
  BLOQUEIO_LIMITE                NUMBER(1)
);
