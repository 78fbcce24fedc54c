-- Columns an XML posting writes with each item: whether its taxes were
-- typed (1) or came from the automatic rules (0), and the header's
-- apportioned discount and surcharge, zero at the posting.
ALTER TABLE KORVA_MAT.ITEM_ENTRADA ADD (
  IMPOSTO_AUTOMATICO    NUMBER(1),
  PERCENTUAL_ACRESCIMO  NUMBER(15,4),
  VALOR_DESCONTO        NUMBER(15,2),
  VALOR_ACRESCIMO       NUMBER(15,2)
);
